// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "ui/clocks/qt_clocks.h"

namespace zzp::test {
namespace {

// The desktop's clocks set their timers as the game switches them. The test
// never returns to an event loop and uses a minute's interval, so no timer
// can tick while it runs.
constexpr int kMinute = 60000;

TEST(QtClocksTest, EachTimerStartsStoppedAtItsClocksDesignInterval) {
    QtClocks clocks;
    for (std::size_t i = 0; i < kClocks; ++i) {
        const auto id = static_cast<ClockId>(i);
        EXPECT_FALSE(clocks.timer(id).isActive()) << i;
        EXPECT_EQ(clocks.timer(id).interval(), designInterval(id)) << i;
    }
}

TEST(QtClocksTest, SwitchingAClockAndItsIntervalReachOnlyItsTimer) {
    QtClocks clocks;
    clocks.intervalChanged(ClockId::Timer2, kMinute);
    clocks.clockSwitched(ClockId::Timer2, true);
    EXPECT_TRUE(clocks.timer(ClockId::Timer2).isActive());
    EXPECT_EQ(clocks.timer(ClockId::Timer2).interval(), kMinute);
    EXPECT_FALSE(clocks.timer(ClockId::Timer1).isActive());
    EXPECT_EQ(clocks.timer(ClockId::Timer1).interval(), designInterval(ClockId::Timer1));
    clocks.clockSwitched(ClockId::Timer2, false);
    EXPECT_FALSE(clocks.timer(ClockId::Timer2).isActive());
}

TEST(QtClocksTest, StopAllStopsEveryRunningTimer) {
    QtClocks clocks;
    for (std::size_t i = 0; i < kClocks; ++i) {
        clocks.intervalChanged(static_cast<ClockId>(i), kMinute);
        clocks.clockSwitched(static_cast<ClockId>(i), true);
    }
    clocks.stopAll();
    for (std::size_t i = 0; i < kClocks; ++i) EXPECT_FALSE(clocks.timer(static_cast<ClockId>(i)).isActive()) << i;
}

}  // namespace
}  // namespace zzp::test
