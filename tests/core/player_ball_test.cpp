// SPDX-License-Identifier: MIT

#include "core/player_ball.h"
#include "protocol/script_words.h"
#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

class PlayerBall : public ScriptFixture {
protected:
    // A stage-1 round whose countdown runs: ball 0 is the one to hit. The
    // target balls are parked in the middle, far from the corners.
    void SetUp() override {
        ScriptFixture::SetUp();
        run("load\n" + key(kKeyF2) + "set Timer2.enabled 1\nset timeLeft 120\nset hitIndex 0\n" + clearObstacles() +
            placeBall(0, 3000, 2000, 0) + placeBall(1, 5000, 2000, 0));
    }
    Json launchFrom(double corner) { return run("rand " + doubleWord(corner) + "\n" + key(kKeySpace)); }
    Json shotAt(double left, double top, int dir) {
        return run("set Image3.left " + doubleWord(left) + "\nset Image3.top " + doubleWord(top) + "\nset shotDir " +
                   std::to_string(dir) + "\ntick Timer3");
    }
};

TEST_F(PlayerBall, LaunchesFromARandomCornerIntoTheField) {
    struct Case {
        double draw;
        double left, top;
        int dir;
    };
    const Case cases[] = {{0.0, 0, 0, 3}, {0.3, 8205, 0, 2}, {0.6, 0, 5475, 1}, {0.9, 8205, 5475, 0}};
    for (const Case& c : cases) {
        run("set shotLive 0");
        const auto s = launchFrom(c.draw);
        EXPECT_EQ(s["Image3"], Json::array({c.left, c.top, true})) << c.draw;
        EXPECT_EQ(s["shotDir"], c.dir);
        EXPECT_EQ(s["shotLive"], 1);
        EXPECT_EQ(s["Timer3"][0], true);
        EXPECT_EQ(s["Label7top"], -2000.0);
    }
}

TEST_F(PlayerBall, FirstTickFromTheTopRightCornerMovesDownLeft) {
    launchFrom(0.3);
    const auto s = run("tick Timer3");
    EXPECT_EQ(s["Image3"], Json::parse("[8075.0, 130.0, true]"));
    EXPECT_EQ(s["shotDx"], -130);
    EXPECT_EQ(s["shotDy"], 130);
}

TEST_F(PlayerBall, SpaceOnlyLaunchesOnceTheCountdownRunsAndNoShotFlies) {
    auto s = run("set Timer2.enabled 0\n" + key(kKeySpace));
    EXPECT_EQ(s["shotLive"], 0);
    EXPECT_FALSE(s["Image3"][2]);
    s = run("set Timer2.enabled 1\nrand 0.0\n" + key(kKeySpace) + "rand 0.9\n" + key(kKeySpace));
    EXPECT_EQ(s["Image3"], Json::parse("[0.0, 0.0, true]")) << "a second Space while the shot flies does nothing";
}

TEST_F(PlayerBall, KeySteeringIsLatchedUntilAnArrowIsReleased) {
    launchFrom(0.0);  // heading 3, down-right
    auto s = run(key(kKeyRight) + key(kKeyRight) + key(kKeyRight));
    EXPECT_EQ(s["shotDir"], 2) << "a held Right turns once";
    s = run(key(kKeyLeft));
    EXPECT_EQ(s["shotDir"], 2) << "Left while Right is held is ignored";
    s = run(keyUp(kKeyLeft) + key(kKeyLeft));
    EXPECT_EQ(s["shotDir"], 3) << "releasing either arrow re-arms";
    EXPECT_EQ(s["steerLatch"], 1);
}

TEST_F(PlayerBall, EachMouseButtonTurnsTheBallItsOwnWay) {
    struct Case {
        int button;
        int dirAfter;  // from 3, down-right
    };
    const Case cases[] = {{kMouseLeft, 1}, {kMouseRight, 2}, {kMouseMiddle, 1}};
    for (const Case& c : cases) {
        const auto s = run("set shotDir 3\n" + mouse(c.button));
        EXPECT_EQ(s["shotDir"], c.dirAfter) << "button " << c.button;
    }
}

TEST_F(PlayerBall, MouseButtonsSteerWithoutTheLatch) {
    launchFrom(0.0);
    auto s = run(key(kKeyRight) + mouse(kMouseRight) + mouse(kMouseRight));
    EXPECT_EQ(s["shotDir"], 1) << "3 -> 2 by key, then 0 and 1 by the right button";
    s = run(mouse(kMouseLeft) + mouse(kMouseMiddle));
    EXPECT_EQ(s["shotDir"], 2) << "left and middle turn anticlockwise";
}

TEST_F(PlayerBall, OutcomesOfATick) {
    struct Case {
        const char* what;
        double left, top;
        int dir;
        int timeLeft;  // after the outcome; -1: no outcome
    };
    const Case cases[] = {
        {"flush with the left edge", 0, 1000, 2, -1},
        {"flush with the right edge", 8205, 1000, 3, -1},
        {"flush with the top edge", 1000, 0, 0, -1},
        {"flush with the bottom edge", 1000, 5475, 2, -1},
        {"one pixel past the left edge", -1, 1000, 2, 0},
        {"one pixel past the top edge", 1000, -1, 0, 0},
        {"one pixel past the right edge", 8206, 1000, 3, 0},
        {"past the bottom edge", 1000, 5476, 2, 0},
        {"touching the ball to hit", 2700, 2000, 3, 120},
        {"touching a wrong ball", 4700, 2000, 3, 0},
        {"overlapping only a corner of the ball to hit", 2700, 1700, 3, -1},
        {"touching an obstacle", 6500, 4000, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("set Image4(0).left 6700\nset Image4(0).top 4000\nset shotLive 1\nset Image3.visible 1\n"
            "set timeLeft 120\n"
            "set Timer1.enabled 1\nset Timer2.enabled 1\nset Timer3.enabled 1\nset startLocked 1\nset stage 1");
        const auto s = shotAt(c.left, c.top, c.dir);
        if (c.timeLeft < 0) {
            EXPECT_EQ(s["shotLive"], 1);
            EXPECT_TRUE(s["Timer3"][0]);
            continue;
        }
        EXPECT_EQ(s["shotLive"], 0);
        EXPECT_EQ(s["timeLeft"], c.timeLeft);
        EXPECT_EQ(s["Timer1"][0], false);
        EXPECT_EQ(s["Timer2"][0], false);
        EXPECT_EQ(s["Timer3"][0], false);
        EXPECT_EQ(s["Image3"], Json::array({c.left, c.top, true})) << "the ball stops where the outcome was found";
    }
}

struct TouchCase {
    const char* what;
    double dx, dy;  // where obstacle 0 stands, from the ball
    bool touched;
};

// One midpoint of the ball at a time inside obstacle 0, then on its edge,
// then with the cross line just inside and just outside it.
constexpr TouchCase kTouchCases[] = {
    {"left midpoint inside", -400, 0, true},
    {"left midpoint on the right edge", -480, 0, false},
    {"left midpoint just below the top edge", -400, 239, true},
    {"left midpoint on the top edge", -400, 240, false},
    {"left midpoint just above the bottom edge", -400, -239, true},
    {"left midpoint on the bottom edge", -400, -240, false},
    {"right midpoint inside", 400, 0, true},
    {"right midpoint on the left edge", 480, 0, false},
    {"right midpoint just below the top edge", 400, 239, true},
    {"right midpoint on the top edge", 400, 240, false},
    {"right midpoint just above the bottom edge", 400, -239, true},
    {"right midpoint on the bottom edge", 400, -240, false},
    {"bottom midpoint inside", 0, 400, true},
    {"bottom midpoint on the top edge", 0, 480, false},
    {"bottom midpoint just right of the left edge", 239, 400, true},
    {"bottom midpoint on the left edge", 240, 400, false},
    {"bottom midpoint just left of the right edge", -239, 400, true},
    {"bottom midpoint on the right edge", -240, 400, false},
    {"top midpoint inside", 0, -400, true},
    {"top midpoint on the bottom edge", 0, -480, false},
    {"top midpoint just right of the left edge", 239, -400, true},
    {"top midpoint on the left edge", 240, -400, false},
    {"top midpoint just left of the right edge", -239, -400, true},
    {"top midpoint on the right edge", -240, -400, false},
};

TEST_F(PlayerBall, EachSideMidpointTouchesOnlyStrictlyInside) {
    constexpr double kLeft = 1500;
    constexpr double kTop = 3500;
    for (const TouchCase& c : kTouchCases) {
        SCOPED_TRACE(c.what);
        run("set shotLive 1\nset timeLeft 120\nset Timer3.enabled 1\nset Image4(0).left " + doubleWord(kLeft + c.dx) +
            "\nset Image4(0).top " + doubleWord(kTop + c.dy));
        const auto s = shotAt(kLeft, kTop, 3);
        EXPECT_EQ(s["shotLive"], c.touched ? 0 : 1);
        EXPECT_EQ(s["timeLeft"], c.touched ? 0 : 120);
    }
}

struct WallCase {
    const char* wall;
    double left, top;          // the player's ball, one twip past the wall
    double ballLeft, ballTop;  // the ball to hit, touching it
};

TEST_F(PlayerBall, AWallIsTestedBeforeTheBallToHitItTouches) {
    const WallCase cases[] = {
        {"left", -1, 2000, 300, 2000},
        {"top", 3000, -1, 3000, 300},
        {"right", 8206, 2000, 7906, 2000},
        {"bottom", 3000, 5476, 3000, 5176},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.wall);
        run(placeBall(0, c.ballLeft, c.ballTop, 0) + "set shotLive 1\nset timeLeft 120\nset Timer3.enabled 1");
        const auto s = shotAt(c.left, c.top, 3);
        EXPECT_EQ(s["shotLive"], 0);
        EXPECT_EQ(s["timeLeft"], 0) << "a miss at the wall, though the right ball is touched";
    }
}

TEST_F(PlayerBall, LowerIndexDecidesWhenTwoBallsAreTouched) {
    // Ball 1 to hit, ball 0 touched as well in the same tick: lost.
    run(placeBall(0, 2600, 2000, 0) + placeBall(1, 3400, 2000, 0) + "set hitIndex 1\nset shotLive 1");
    const auto s = shotAt(3000, 2000, 3);
    EXPECT_EQ(s["timeLeft"], 0);
}

TEST_F(PlayerBall, TheRightBallBeatsAnObstacleInTheSameTick) {
    run("set Image4(0).left 3400\nset Image4(0).top 2000\nset shotLive 1");
    const auto s = shotAt(3200, 2000, 3);
    EXPECT_EQ(s["timeLeft"], 120);
    EXPECT_EQ(s["totalScore"], 120);
}

// The desktop parks the idly ticking clock only while its ticks can change nothing.
TEST_F(PlayerBall, ItsClockIsIdleOnlyWhileNoShotFliesAndTheParkedBallTouchesNothing) {
    struct Case {
        const char* what;
        std::string setup;
        bool idle;
    };
    const Case cases[] = {
        {"parked", "set shotLive 0\nset Image3.left 0\nset Image3.top -1000", true},
        {"a shot in flight", "set shotLive 1\nset Image3.left 1000\nset Image3.top 1000", false},
        {"a ball at rest on a target ball would end the round",
         "set shotLive 0\nset Image3.left 3100\nset Image3.top 2000", false},
        {"a ball at rest on an obstacle would end the round",
         "set shotLive 0\nset Image4(0).left 6000\nset Image4(0).top 4000\nset Image3.left 6100\nset Image3.top 4000",
         false},
    };
    for (const Case& c : cases) {
        run(c.setup);
        EXPECT_EQ(shotClockIdle(world()), c.idle) << c.what;
    }
    const ScriptRunner beforeTheWindow(scoreFile(), dir_);
    EXPECT_FALSE(shotClockIdle(beforeTheWindow.game().world())) << "no main window, no clock to park";
}

TEST_F(PlayerBall, AParkedBallTicksIdly) {
    const auto s = run("menu mnuClar\ntick Timer3\ntick Timer3");
    EXPECT_TRUE(s["Timer3"][0]);
    EXPECT_EQ(s["Image3"], Json::parse("[0.0, -1000.0, false]"));
}

}  // namespace
}  // namespace zzp::test
