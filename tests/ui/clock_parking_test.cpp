// SPDX-License-Identifier: MIT

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/ui/platform_fixture.h"
#include "ui/clocks/precise_timer.h"

namespace zzp::test {
namespace {

class ClockParkingTest : public PlatformFixture {};

// From the window's start until the first shot, the player's-ball clock is on
// in the game but parked on the desktop; a launch lets it go.
TEST_F(ClockParkingTest, ThePlayersBallClockIsParkedUntilAShotFlies) {
    openMainWindow();
    EXPECT_TRUE(model().timer3.enabled());
    EXPECT_TRUE(clocks.running(ClockId::Timer3));
    EXPECT_TRUE(clocks.parked(ClockId::Timer3));
    startRoundAndReveal();
    EXPECT_TRUE(clocks.parked(ClockId::Timer3));
    press(Qt::Key_Space);
    EXPECT_FALSE(clocks.parked(ClockId::Timer3));
    EXPECT_TRUE(clocks.running(ClockId::Timer3));
}

TEST(PreciseTimerTest, AParkedTimerStaysActiveUntilStartedOrStopped) {
    PreciseTimer timer;
    timer.setInterval(60000);
    timer.setParked(true);
    EXPECT_FALSE(timer.isParked()) << "only a running timer parks";
    timer.start();
    timer.setParked(true);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isParked());
    timer.start();
    EXPECT_FALSE(timer.isParked());
    timer.setParked(true);
    timer.stop();
    EXPECT_FALSE(timer.isParked());
    EXPECT_FALSE(timer.isActive());
}

// Runs the event loop until `done` holds; a test that never gets there times out.
template <typename Done>
void runUntil(Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// An expiry that came while the program was busy, before the timer was set
// again, never ticks.
TEST(PreciseTimerTest, AnExpiryBeforeTheTimerIsSetAgainNeverTicks) {
    for (const bool stopped : {false, true}) {
        PreciseTimer timer;
        int ticks = 0;
        QObject::connect(&timer, &PreciseTimer::timeout, [&ticks] { ++ticks; });
        timer.setInterval(1);
        timer.start();
        // Busy past several intervals, with no event loop to see them.
        const QDeadlineTimer busy(5);
        while (!busy.hasExpired()) {}
        if (stopped) {
            timer.stop();
        } else {
            timer.setInterval(60000);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ticks, 0) << (stopped ? "stopped" : "a new interval");
    }
}

// The game's clocks switch themselves off for their handler and, most often,
// on again: one stopped by its handler ticks no more, one started again
// ticks on. A second timer's ticks are the test's clock.
TEST(PreciseTimerTest, ATimerStoppedByItsHandlerTicksOnlyWhenStartedAgain) {
    for (const bool startedAgain : {false, true}) {
        PreciseTimer timer, yardstick;
        int ticks = 0, yardstickTicks = 0;
        QObject::connect(&timer, &PreciseTimer::timeout, [&] {
            ++ticks;
            timer.stop();
            if (startedAgain) timer.start();
        });
        QObject::connect(&yardstick, &PreciseTimer::timeout, [&yardstickTicks] { ++yardstickTicks; });
        timer.setInterval(1);
        yardstick.setInterval(10);
        timer.start();
        runUntil([&ticks] { return ticks == 1; });
        yardstick.start();
        runUntil([&] { return yardstickTicks == 3 && (!startedAgain || ticks >= 3); });
        EXPECT_EQ(timer.isActive(), startedAgain);
        if (!startedAgain) {
            EXPECT_EQ(ticks, 1);
        }
    }
}

// A timer let go ticks next on the beat it kept while parked.
TEST(PreciseTimerTest, TheNextBeatFollowsTheOldOne) {
    struct Case {
        std::int64_t origin, now, interval, next;
    };
    constexpr Case cases[] = {
        {1000, 1000, 100, 1100},  // at the start: one interval on
        {1000, 1050, 100, 1100},  // within the first interval
        {1000, 1100, 100, 1200},  // exactly on a beat: the one after
        {1000, 1234, 100, 1300},  // several beats missed while parked
        {1000, 900, 100, 1100},   // a clock read before the start
    };
    for (const Case& c : cases) EXPECT_EQ(nextBeatNs(c.origin, c.now, c.interval), c.next) << c.now;
}

}  // namespace
}  // namespace zzp::test
