// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "core/direction.h"
#include "core/number_text.h"
#include "core/steering.h"

namespace zzp {
namespace {

// After a bounce the ball heads away from the struck side, across it, and
// keeps its heading along it: read through the steps, not the codes.
TEST(Bounce, ReversesOnlyTheComponentIntoTheStruckSide) {
    struct Case {
        Side side;
        bool across;  // x for the left and right sides, y for the top and bottom
        int away;     // the sign of the step that leaves the side
    };
    const Case cases[] = {
        {Side::Left, true, +1},
        {Side::Right, true, -1},
        {Side::Top, false, +1},
        {Side::Bottom, false, -1},
    };
    for (const Case& c : cases) {
        for (std::int16_t code = 0; code < 4; ++code) {
            const Step before = kSteps[code];
            const Step after = kSteps.at(bounce(c.side, code));
            EXPECT_EQ(c.across ? after.dx : after.dy, c.away * STEP) << int(c.side) << " from " << code;
            EXPECT_EQ(c.across ? after.dy : after.dx, c.across ? before.dy : before.dx)
                << int(c.side) << " from " << code;
        }
        EXPECT_EQ(bounce(c.side, 7), 7) << "a code outside 0..3 stays";
        EXPECT_EQ(bounce(c.side, -1), -1);
    }
}

TEST(Turns, QuarterTurnsCycleAndUndoEachOther) {
    std::int16_t code = 0;
    const std::int16_t clockwise[] = {1, 3, 2, 0};
    for (const std::int16_t expected : clockwise) {
        code = mapDirection(kTurnClockwise, code);
        EXPECT_EQ(code, expected);
    }
    for (std::int16_t c = 0; c < 4; ++c)
        EXPECT_EQ(mapDirection(kTurnAnticlockwise, mapDirection(kTurnClockwise, c)), c);
    EXPECT_EQ(mapDirection(kTurnClockwise, 4), 4);
}

TEST(Velocity, StepFollowsTheCodeAndIgnoresBadCodes) {
    const std::array<Step, 4> expected{{{-130, -130}, {130, -130}, {-130, 130}, {130, 130}}};
    for (std::int16_t code = 0; code < 4; ++code) {
        std::int16_t dx = 0, dy = 0;
        applyVelocity(code, dx, dy);
        EXPECT_EQ(dx, expected[code].dx);
        EXPECT_EQ(dy, expected[code].dy);
    }
    std::int16_t dx = 5, dy = 6;
    applyVelocity(9, dx, dy);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 6);
}

TEST(NumberText, LeadingSpaceForZeroAndPositive) {
    EXPECT_EQ(numberText(250), " 250");
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(-10), "-10");
    EXPECT_EQ(readNumberText("  37"), 37);
    EXPECT_EQ(readNumberText("-10"), -10);
    EXPECT_EQ(readNumberText("Label5"), std::nullopt);
    EXPECT_EQ(readNumberText("12x"), std::nullopt) << "a number must fill the text";
    EXPECT_EQ(readNumberText("   "), std::nullopt) << "spaces alone are no number";
    EXPECT_EQ(readNumberText(""), std::nullopt);
}

}  // namespace
}  // namespace zzp
