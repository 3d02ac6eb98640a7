// SPDX-License-Identifier: MIT

#include "core/target_motion.h"

#include <array>
#include <limits>

#include "core/direction.h"
#include "core/error_step.h"
#include "core/play_cue.h"
#include "core/velocity.h"

namespace zzp {
namespace {

// An edge of the other sprite, moved by an offset in twips.
struct Bound {
    Side edge;
    double offset;
};

// A side of ball i is struck when its edge on that side lies strictly inside
// a band (lo, hi) of the other sprite and its centre line across that side
// lies strictly within the other sprite's extent.
struct SideTest {
    Side side;
    Bound lo;
    Bound hi;
    bool cue;
};

constexpr std::array<SideTest, 4> kBallTests{{
    {Side::Left, {Side::Right, -300}, {Side::Right, 0}, true},
    {Side::Right, {Side::Left, 0}, {Side::Left, 300}, false},
    {Side::Bottom, {Side::Top, 0}, {Side::Bottom, -300}, true},
    {Side::Top, {Side::Bottom, -300}, {Side::Bottom, 0}, false},
}};

constexpr std::array<SideTest, 4> kObstacleTests{{
    {Side::Left, {Side::Left, 0}, {Side::Right, 0}, false},
    {Side::Right, {Side::Left, 0}, {Side::Right, 0}, false},
    {Side::Bottom, {Side::Top, 0}, {Side::Bottom, -220}, false},
    {Side::Top, {Side::Top, 220}, {Side::Bottom, 0}, false},
}};

bool strictlyBetween(double value, double lo, double hi) { return value > lo && value < hi; }

bool fires(const SideTest& test, const Sprite& ball, const Sprite& other) {
    if (!strictlyBetween(ball.edge(test.side), other.edge(test.lo.edge) + test.lo.offset,
                         other.edge(test.hi.edge) + test.hi.offset)) {
        return false;
    }
    const bool across = test.side == Side::Left || test.side == Side::Right;
    return across ? strictlyBetween(ball.centreY(), other.top, other.bottom())
                  : strictlyBetween(ball.centreX(), other.left, other.right());
}

void strike(World& world, int i, Side side, bool cue) {
    if (cue) playCue(world, GameCue::Bounce);
    world.state.ballDir.at(i) = bounce(side, world.state.ballDir.at(i));
    kTargetVelocity.at(i)(world);
}

void countReveal(World& world) {
    GameState& s = world.state;
    if (s.shotLive == 0 && s.revealTicks < std::numeric_limits<std::int16_t>::max()) ++s.revealTicks;
    if (s.revealTicks == s.revealDelay) {
        world.form().lamps.at(s.hitIndex).visible = true;
        world.form().timer2.setEnabled(true);
    }
}

void movePhase(World& world) {
    for (int i = 0; i <= world.state.stage; ++i) {
        Sprite& ball = world.form().targets.at(i);
        ball.move(double(ball.left) + world.state.ballDx.at(i), double(ball.top) + world.state.ballDy.at(i));
    }
}

void wallPhase(World& world) {
    const PlayField& field = world.form().field;
    for (int i = 0; i <= world.state.stage; ++i) {
        const Sprite& ball = world.form().targets.at(i);
        if (ball.left < 0) strike(world, i, Side::Left, true);
        if (ball.top < 0) strike(world, i, Side::Top, true);
        if (ball.right() > field.width()) strike(world, i, Side::Right, true);
        if (ball.bottom() > field.height()) strike(world, i, Side::Bottom, true);
    }
}

// Every band lies within its sprite (they are all 480 square), so no test
// fires unless the two overlap; that settles almost every pair at once.
bool overlap(const Sprite& ball, const Sprite& other) {
    return ball.left < other.right() && ball.right() > other.left && ball.top < other.bottom() &&
           ball.bottom() > other.top;
}

void testAgainst(World& world, int i, const Sprite& other, const std::array<SideTest, 4>& tests) {
    const Sprite& ball = world.form().targets.at(i);
    if (!overlap(ball, other)) return;
    for (const SideTest& test : tests) {
        if (fires(test, ball, other)) strike(world, i, test.side, test.cue);
    }
}

void ballPhase(World& world) {
    for (int i = 0; i <= world.state.stage; ++i) {
        for (int j = 0; j <= world.state.stage; ++j) {
            if (j != i) testAgainst(world, i, world.form().targets.at(j), kBallTests);
        }
    }
}

void obstaclePhase(World& world) {
    for (int i = 0; i <= world.state.stage; ++i) {
        for (const Sprite& obstacle : world.form().obstacles) testAgainst(world, i, obstacle, kObstacleTests);
    }
}

}  // namespace

void targetTick(World& world) {
    clockTick(world, world.form().timer1, [&] {
        countReveal(world);
        movePhase(world);
        wallPhase(world);
        ballPhase(world);
        obstaclePhase(world);
        return true;
    });
}

}  // namespace zzp
