// SPDX-License-Identifier: MIT

#include "core/player_ball.h"

#include <array>

#include "core/direction.h"
#include "core/error_step.h"
#include "core/game_phase.h"
#include "core/round_end.h"
#include "core/velocity.h"

namespace zzp {
namespace {

struct LaunchCorner {
    bool right;
    bool bottom;
    std::int16_t dir;
};

// From each corner the ball heads diagonally into the field.
constexpr std::array<LaunchCorner, 4> kCorners{{
    {false, false, DownRight},
    {true, false, DownLeft},
    {false, true, UpRight},
    {true, true, UpLeft},
}};

bool pointInside(double x, double y, const Sprite& s) {
    return x > s.left && x < s.right() && y > s.top && y < s.bottom();
}

// The ball touches a sprite when the middle of one of its four sides lies
// strictly inside it; corners never count.
bool touches(const Sprite& ball, const Sprite& other) {
    return pointInside(ball.left, ball.centreY(), other) || pointInside(ball.right(), ball.centreY(), other) ||
           pointInside(ball.centreX(), ball.bottom(), other) || pointInside(ball.centreX(), ball.top, other);
}

bool outsideField(const Sprite& ball, const PlayField& field) {
    return ball.left < 0 || ball.top < 0 || ball.right() > field.width() || ball.bottom() > field.height();
}

// Every outcome but a touch of the right ball scores nothing.
void endShot(World& world, bool scores) {
    if (!scores) world.state.timeLeft = 0;
    world.state.shotLive = 0;
    gamech(world);
}

constexpr int kNoTarget = -1;

// The first target ball of the stage the ball touches, or kNoTarget.
int touchedTarget(const World& world, const MainWindowModel& form) {
    for (int i = 0; i <= world.state.stage; ++i) {
        if (touches(form.playerBall, form.targets.at(i))) return i;
    }
    return kNoTarget;
}

bool touchesObstacle(const MainWindowModel& form) {
    for (const Sprite& obstacle : form.obstacles) {
        if (touches(form.playerBall, obstacle)) return true;
    }
    return false;
}

// Returns true when the tick found an outcome.
bool testOutcome(World& world) {
    MainWindowModel& form = world.form();
    if (phaseOf(world) == GamePhase::ShotInFlight && outsideField(form.playerBall, form.field)) {
        endShot(world, false);
        return true;
    }
    if (const int target = touchedTarget(world, form); target != kNoTarget) {
        endShot(world, target == world.state.hitIndex);
        return true;
    }
    if (touchesObstacle(form)) {
        endShot(world, false);
        return true;
    }
    return false;
}

}  // namespace

void launchShot(World& world) {
    MainWindowModel& form = world.form();
    form.timer3.setEnabled(true);
    world.ports.random.reseed();
    const LaunchCorner& corner = kCorners[randomBelow(world.ports.random, 4)];
    Sprite& ball = form.playerBall;
    ball.top = static_cast<float>(corner.bottom ? double(form.field.height()) - ball.height : 0.0);
    ball.left = static_cast<float>(corner.right ? double(form.field.width()) - ball.width : 0.0);
    world.state.shotDir = corner.dir;
    ball.visible = true;
    world.state.shotLive = 1;
    form.hidePrompt();
}

void shotTick(World& world) {
    clockTick(world, world.form().timer3, [&] {
        if (testOutcome(world)) return false;
        if (phaseOf(world) == GamePhase::ShotInFlight) {
            moveBallF(world);
            Sprite& ball = world.form().playerBall;
            ball.move(double(ball.left) + world.state.shotDx, double(ball.top) + world.state.shotDy);
        }
        return true;
    });
}

bool shotClockIdle(const World& world) {
    if (!world.main || world.state.shotLive == 1) return false;
    return touchedTarget(world, *world.main) == kNoTarget && !touchesObstacle(*world.main);
}

}  // namespace zzp
