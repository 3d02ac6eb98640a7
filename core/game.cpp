// SPDX-License-Identifier: MIT

#include "core/game.h"

#include "core/commands.h"
#include "core/error_step.h"
#include "core/game_phase.h"
#include "core/help_and_exit.h"
#include "core/high_score_entry.h"
#include "core/messages.h"
#include "core/player_ball.h"
#include "core/round_end.h"
#include "core/steering.h"
#include "core/target_motion.h"
#include "core/title_window.h"

namespace zzp {

// An error that escapes a handler is reported to the player rather than
// ending the program.
template <typename Handler>
void Game::guarded(Handler handler) {
    withErrorStep(world_, kError, handler);
}

void Game::start() {
    if (world_.ended) return;
    guarded([this] { openTitleWindow(world_); });
}

void Game::titleClose() {
    if (world_.ended) return;
    guarded([this] { closeTitle(world_); });
}

void Game::showMain() {
    if (world_.ended) return;
    guarded([this] { showMainWindow(world_); });
}

void Game::keyDown(int keyCode) {
    if (!world_.mainOpen()) return;
    guarded([this, keyCode] { mainKeyDown(world_, keyCode); });
}

void Game::keyUp(int keyCode) {
    if (!world_.mainOpen()) return;
    playerBallKeyUp(world_, keyCode);
}

void Game::mouseOnPlayerBall(int button) {
    if (!world_.mainOpen()) return;
    playerBallMouseDown(world_, button);
}

void Game::menu(MenuCommand command) {
    if (!world_.mainOpen()) return;
    guarded([this, command] { runMenuCommand(world_, command); });
}

void Game::tick(ClockId clock) {
    const GamePhase phase = phaseOf(world_);
    if (phase == GamePhase::Ended) return;
    if (clock == ClockId::TitleTimer1) {
        if (world_.title.timer().enabled()) world_.title.tick();
        return;
    }
    if (phase == GamePhase::Title) return;
    MainWindowModel& form = world_.form();
    guarded([&] {
        switch (clock) {
            case ClockId::Timer1:
                if (form.timer1.enabled()) targetTick(world_);
                break;
            case ClockId::Timer2:
                if (form.timer2.enabled()) countdownTick(world_);
                break;
            case ClockId::Timer3:
                if (form.timer3.enabled()) shotTick(world_);
                break;
            case ClockId::TitleTimer1:
                break;
        }
    });
}

void Game::entryOk(const std::string& name) {
    if (world_.ended || !world_.entryOpen) return;
    guarded([this, &name] { entryWindowOk(world_, name); });
}

void Game::entryClose() {
    if (world_.ended || !world_.entryOpen) return;
    entryWindowClose(world_);
}

void Game::closeMain() {
    if (!world_.mainOpen()) return;
    guarded([this] { exitSequence(world_); });
}

}  // namespace zzp
