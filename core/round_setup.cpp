// SPDX-License-Identifier: MIT

#include "core/round_setup.h"

#include <algorithm>

#include "core/error_step.h"
#include "core/number_text.h"
#include "core/obstacle_layouts.h"

namespace zzp {
namespace {

constexpr float kParkedLeft = 0.0f;
constexpr float kParkedTop = -1000.0f;
constexpr int kRevealDelaySpread = 80;
constexpr int kMinRevealDelay = 10;

void advanceStage(GameState& s) {
    if (s.stage == kLastStage) {
        s.stage = 0;
        s.roundTime = static_cast<std::int16_t>(std::max<int>(s.roundTime - kRoundTimeCut, kMinRoundTime));
    }
    ++s.stage;
}

void parkPlayerBall(MainWindowModel& form) {
    form.playerBall.visible = false;
    form.playerBall.move(kParkedLeft, kParkedTop);
}

void drawRoundValues(World& world) {
    GameState& s = world.state;
    RandomSource& random = world.ports.random;
    random.reseed();
    s.revealDelay = static_cast<std::int16_t>(randomBelow(random, kRevealDelaySpread));
    for (auto& dir : s.ballDir) dir = static_cast<std::int16_t>(randomBelow(random, 4));
    s.revealDelay = static_cast<std::int16_t>(s.revealDelay + kMinRevealDelay);
    s.revealTicks = 0;
}

// Even balls form a row just above the centre line, odd balls one just below;
// ball k is centred at W * (k + 1) / (stage + 2).
void placeTargets(World& world) {
    MainWindowModel& form = world.form();
    const int columns = world.state.stage + 2;
    for (int k = 0; k <= world.state.stage; ++k) {
        Sprite& ball = form.targets.at(k);
        const double w = ball.width;
        const double h = ball.height;
        ball.left = static_cast<float>(double(form.field.width()) / columns * (k + 1) - w / 2);
        const double middle = double(form.field.height()) / 2;
        ball.top = static_cast<float>(k % 2 == 0 ? middle - h / 2 * 3 : middle + h / 2);
    }
}

}  // namespace

void makeGame(World& world) {
    RandomSource& random = world.ports.random;
    random.reseed();
    world.state.layout = static_cast<std::int16_t>(randomBelow(random, kLayouts));
    MainWindowModel& form = world.form();
    const ObstacleLayout& layout = kObstacleLayouts[world.state.layout];
    for (int i = 0; i < kObstacles; ++i) {
        const ObstacleCell& cell = layout[i];
        Sprite& obstacle = form.obstacles[i];
        obstacle.left = static_cast<float>(double(form.field.width()) / cell.a * cell.b - double(obstacle.width) / 2);
        const double lift = cell.raised ? double(obstacle.height) : double(obstacle.height) / 2;
        obstacle.top = static_cast<float>(double(form.field.height()) / cell.c * cell.d - lift);
    }
}

void initgame(World& world) {
    withErrorStep(world, kError, [&] {
        GameState& s = world.state;
        MainWindowModel& form = world.form();
        advanceStage(s);
        makeGame(world);
        s.timeLeft = s.roundTime;
        parkPlayerBall(form);
        form.timer2.setEnabled(false);
        form.timer1.setEnabled(false);
        form.timeLabel = numberText(s.timeLeft);
        for (Sprite& lamp : form.lamps) lamp.visible = false;
        for (Sprite& ball : form.targets) ball.visible = false;
        drawRoundValues(world);
        placeTargets(world);
        for (int i = 0; i <= s.stage; ++i) form.targets.at(i).visible = true;
        world.ports.random.reseed();
        s.hitIndex = static_cast<std::int16_t>(randomBelow(world.ports.random, s.stage + 1));
    });
}

}  // namespace zzp
