// SPDX-License-Identifier: MIT

#include "core/reset_game.h"

#include "core/help_and_exit.h"
#include "core/round_setup.h"
#include "core/scoreboard.h"
#include "core/velocity.h"

namespace zzp {
namespace {

constexpr int kTargetInterval = 120;
constexpr int kCountdownInterval = 100;

}  // namespace

void resetGame(World& world) {
    GameState& s = world.state;
    MainWindowModel& form = world.form();
    resolveHelpFile(world);
    world.ports.windows.centreMainWindow();
    s.stage = 0;
    s.gameStarted = 0;
    s.totalScore = 0;
    s.steerLatch = 0;
    s.startLocked = 0;
    // The one number shown without its leading space.
    form.totalLabel.assign(1, '0');
    s.shotLive = 0;
    loadScores(world);
    form.timer1.setInterval(kTargetInterval);
    form.timer2.setInterval(kCountdownInterval);
    s.roundTime = kFirstRoundTime;
    form.field.clear();
    initgame(world);
    // The first round starts with steps that match the directions just drawn.
    for (const VelocityRule rule : kTargetVelocity) rule(world);
    form.showPrompt();
}

}  // namespace zzp
