// SPDX-License-Identifier: MIT

#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

const Json kPon = Json::parse(R"(["cue", "pon.wav", "nowait"])");

class TargetMotion : public ScriptFixture {
protected:
    // A stage-1 round in motion with ball 1 parked where nothing touches it.
    void SetUp() override {
        ScriptFixture::SetUp();
        run("load\n" + key(kKeyF2) + "set revealDelay 50\n" + clearObstacles() + placeBall(1, 4000, 3000, 0));
    }
    Json tick(const std::string& setup) { return run(setup + "tick Timer1"); }
};

TEST_F(TargetMotion, WallsBounceOnlyPastTheEdge) {
    struct Case {
        double left, top;
        int dir;
        int dirAfter;
        int cues;
    };
    const Case cases[] = {
        {130, 1000, 0, 0, 0},   // left edge lands exactly on 0: inside
        {129, 1000, 0, 1, 1},   // at -1 it bounces
        {100, 100, 0, 3, 2},    // left and top in one tick: 0 -> 1 -> 3, the cue twice
        {8075, 1000, 3, 3, 0},  // right edge lands exactly on W
        {8076, 1000, 3, 2, 1},
        {-200, 1000, 1, 1, 1},  // still outside after a reversed step: the cue again, the code stays
        {3000, 5476, 3, 1, 1},  // bottom: 5476 + 130 + 480 > 5955
        {1000, 130, 0, 0, 0},   // top edge lands exactly on 0: inside
        {1000, 129, 0, 2, 1},   // at -1 it bounces
        {3000, 5345, 3, 3, 0},  // bottom edge lands exactly on H
        {3000, 5346, 3, 1, 1},
    };
    for (const Case& c : cases) {
        const auto s = tick(placeBall(0, c.left, c.top, c.dir));
        EXPECT_EQ(s["ballDir"][0], c.dirAfter) << "left " << c.left << " top " << c.top;
        EXPECT_EQ(countEvents(s, kPon), c.cues) << "left " << c.left << " top " << c.top;
    }
}

TEST_F(TargetMotion, HeadOnSidewaysMeetingTurnsBothWithOneCue) {
    const auto s = tick(placeBall(0, 1000, 2000, 3) + placeBall(1, 1580, 2000, 2));
    EXPECT_EQ(s["ballDir"][0], 2) << "the left ball turns left through its right side";
    EXPECT_EQ(s["ballDir"][1], 3) << "the right ball turns right through its left side";
    EXPECT_EQ(countEvents(s, kPon), 1);
}

TEST_F(TargetMotion, HeadOnVerticalMeetingDependsOnTheDepth) {
    // Gap 60: overlap 200 after the move, past the upper ball's bottom band.
    auto s = tick(placeBall(0, 1000, 1000, 3) + placeBall(1, 1000, 1540, 1));
    EXPECT_EQ(s["ballDir"][0], 3) << "the upper ball keeps moving down";
    EXPECT_EQ(s["ballDir"][1], 3) << "the lower ball turns down";
    EXPECT_EQ(countEvents(s, kPon), 0);
    // Gap 160: overlap 100, both turn and the upper one sounds.
    s = tick(placeBall(0, 1000, 1000, 3) + placeBall(1, 1000, 1640, 1));
    EXPECT_EQ(s["ballDir"][0], 1);
    EXPECT_EQ(s["ballDir"][1], 3);
    EXPECT_EQ(countEvents(s, kPon), 1);
}

TEST_F(TargetMotion, BallsThatOverlapTooDeeplyPassThrough) {
    auto s = tick(placeBall(0, 1000, 1000, 3) + placeBall(1, 1000, 1000, 3));
    EXPECT_EQ(s["ballDir"][0], 3);
    EXPECT_EQ(s["ballDir"][1], 3);
    s = tick(placeBall(0, 2000, 1000, 3) + placeBall(1, 2100, 1050, 3));
    EXPECT_EQ(s["ballDir"][0], 3);
    EXPECT_EQ(s["ballDir"][1], 3);
}

TEST_F(TargetMotion, ObstaclesTurnTheBallSilently) {
    const std::string obstacle = "set Image4(0).left 3000\nset Image4(0).top 2000\n";
    // Entering from the right, 10 deep after the move.
    auto s = tick(obstacle + placeBall(0, 3600, 2130, 0));
    EXPECT_EQ(s["ballDir"][0], 1);
    EXPECT_EQ(countEvents(s, kPon), 0);
    // 470 deep, still within the obstacle's width.
    s = tick(obstacle + placeBall(0, 3140, 2130, 0));
    EXPECT_EQ(s["ballDir"][0], 1);
    // Exactly on top of the obstacle after the move: no test fires.
    s = tick(obstacle + placeBall(0, 3130, 2130, 0));
    EXPECT_EQ(s["ballDir"][0], 0);
}

TEST_F(TargetMotion, OppositeSidesInOneTickLeaveTheLaterTestInCharge) {
    // Obstacle 2 strikes the ball's left side, obstacle 5 its right side.
    const auto s = tick(
        "set Image4(2).left 2600\nset Image4(2).top 2000\n"
        "set Image4(5).left 3300\nset Image4(5).top 2000\n" +
        placeBall(0, 2900, 2000, 3));
    EXPECT_EQ(s["ballDir"][0], 2) << "moving left, whichever way it moved before";
}

// The walls are tested first, then the other balls, then the obstacles; each
// sees the code the one before left, so of two opposite sides struck in one
// tick the later phase decides where the ball goes.
TEST_F(TargetMotion, OfOppositeSidesStruckInOnePhaseAndTheNextTheLaterPhaseDecides) {
    const struct {
        const char* what;
        std::string setup;
        int dir;
    } cases[] = {
        // Ball 0 crosses the left wall; ball 1 strikes its right side.
        {"the left wall, then ball 1 on the right", placeBall(0, 30, 2000, 2) + placeBall(1, 70, 2000, 3), 2},
        // Ball 1 strikes ball 0's right side; obstacle 2 its left side.
        {"ball 1 on the right, then obstacle 2 on the left",
         "set Image4(2).left 2600\nset Image4(2).top 2000\n" + placeBall(0, 2900, 2000, 3) +
             placeBall(1, 3170, 1870, 3),
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = tick(c.setup);
        EXPECT_EQ(s["ballDir"][0], c.dir);
    }
}

TEST_F(TargetMotion, ALaterRoundsOldStepLastsUntilTheFirstBounce) {
    // Code 0 (up-left) but a down-left step.
    const std::string ball =
        "set Image2(0).left 129\nset Image2(0).top 2000\nset ballDir(0) 0\n"
        "set ballDx(0) -130\nset ballDy(0) 130\n";
    auto s = tick(ball);
    EXPECT_EQ(s["Image2"][0], Json::parse("[-1.0, 2130.0, true]"));
    EXPECT_EQ(s["ballDir"][0], 1);
    EXPECT_EQ(s["ballDx"][0], 130);
    EXPECT_EQ(s["ballDy"][0], -130);
}

TEST_F(TargetMotion, RevealLightsTheLampAndStartsTheCountdownOnTheDelaysTick) {
    auto s = run("set revealDelay 10\nset revealTicks 0\nset hitIndex 1\n");
    for (int t = 1; t < 10; ++t) s = tick("");
    EXPECT_FALSE(s["Image1"][1]);
    EXPECT_FALSE(s["Timer2"][0]);
    s = tick("");
    EXPECT_TRUE(s["Image1"][1]);
    EXPECT_TRUE(s["Timer2"][0]);
    EXPECT_TRUE(s["Timer1"][0]) << "a normal tick switches its clock on again";
    // While a shot flies the count stands still and the reveal step repeats.
    s = run(key(kKeySpace) + "tick Timer1\ntick Timer1");
    EXPECT_EQ(s["shotLive"], 1);
    EXPECT_EQ(s["revealTicks"], 10);
    EXPECT_TRUE(s["Image1"][1]);
}

TEST_F(TargetMotion, TheRevealCountStopsAtItsCeiling) {
    const auto s = run("set revealTicks 32767\ntick Timer1");
    EXPECT_EQ(s["revealTicks"], 32767);
}

TEST_F(TargetMotion, TheStagesLastBallBouncesOffWallsAndObstacles) {
    auto s = tick(placeBall(0, 3000, 3000, 0) + placeBall(1, 129, 1000, 0));
    EXPECT_EQ(s["ballDir"][1], 1) << "off the left wall";
    s = tick("set Image4(0).left 3000\nset Image4(0).top 2000\n" + placeBall(0, 6000, 3000, 0) +
             placeBall(1, 3600, 2130, 0));
    EXPECT_EQ(s["ballDir"][1], 1) << "off an obstacle on its left side";
}

TEST_F(TargetMotion, OnlyTheStagesBallsMove) {
    const auto before = run("");
    const auto s = tick("");
    for (int i = 2; i < 5; ++i) EXPECT_EQ(s["Image2"][i], before["Image2"][i]);
    EXPECT_NE(s["Image2"][0], before["Image2"][0]);
    EXPECT_NE(s["Image2"][1], before["Image2"][1]);
}

TEST_F(TargetMotion, AnOutOfRangeStageShowsTheErrorAndLeavesTheClockOff) {
    const auto s = run("set stage 9\ntick Timer1");
    EXPECT_EQ(s["events"], Json::parse(R"([["message", "エラー"]])"));
    EXPECT_FALSE(s["Timer1"][0]);
}

}  // namespace
}  // namespace zzp::test
