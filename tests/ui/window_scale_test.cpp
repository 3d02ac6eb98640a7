// SPDX-License-Identifier: MIT

#include "ui/windows/window_scale.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zzp::test {
namespace {

// The main window's size at scale 1, menu bar included.
constexpr QSize kMainWindow{583, 476};

struct ScaleCase {
    double asked;
    QSize room;
    double fitting;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.asked << " on " << c.room.width() << "x" << c.room.height();
}

class FittingRatioTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(FittingRatioTest, IsTheLargestQuarterStepAtWhichTheFramedWindowFits) {
    EXPECT_EQ(fittingRatio(GetParam().asked, kMainWindow, GetParam().room), GetParam().fitting);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittingRatioTest,
                         testing::Values(ScaleCase{2, {1024, 768}, 1.5}, ScaleCase{3, {1024, 768}, 1.5},
                                         ScaleCase{1.5, {800, 600}, 1},
                                         // The width alone, then the height alone, holds the scale back.
                                         ScaleCase{2, {1100, 2000}, 1.75}, ScaleCase{2, {2000, 900}, 1.75},
                                         // Exactly room for the window and its frame.
                                         ScaleCase{2, {1174, 998}, 2}, ScaleCase{2, {1173, 998}, 1.75},
                                         ScaleCase{1.3, {1920, 1080}, 1.3},
                                         // Never below 1, nor above what was asked.
                                         ScaleCase{2, {640, 480}, 1}, ScaleCase{1, {640, 480}, 1},
                                         ScaleCase{0.5, {200, 100}, 0.5}, ScaleCase{1.9, {1100, 900}, 1.75}));

}  // namespace
}  // namespace zzp::test
