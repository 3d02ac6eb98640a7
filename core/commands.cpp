// SPDX-License-Identifier: MIT

#include "core/commands.h"

#include "core/game_phase.h"
#include "core/help_and_exit.h"
#include "core/key_codes.h"
#include "core/player_ball.h"
#include "core/reset_game.h"
#include "core/round_setup.h"
#include "core/scoreboard.h"
#include "core/steering.h"
#include "core/title_window.h"

namespace zzp {
namespace {

// The round prepared by the reset is used as it stands; every later Start
// prepares a new one.
void startUnlocked(World& world) {
    if (world.state.gameStarted == 1) {
        initgame(world);
    } else {
        world.state.gameStarted = 1;
    }
    world.form().timer1.setEnabled(true);
    world.form().field.clear();
    world.state.startLocked = 1;
}

void setSound(World& world, bool on) {
    MainWindowModel& form = world.form();
    form.soundOnChecked = on;
    world.globals.soundOff = on ? 0 : 1;
    form.soundOffChecked = !on;
    saveScores(world);
}

}  // namespace

void startRound(World& world) {
    if (world.state.startLocked != 0) return;
    startUnlocked(world);
}

void mainKeyDown(World& world, int keyCode) {
    const GameState& s = world.state;
    const GamePhase phase = phaseOf(world);
    if (keyCode == kKeySpace && phase == GamePhase::Countdown) launchShot(world);
    steerByKey(world, keyCode, phase);
    // F2 reads the lock itself: after a reset the start is open with the entry
    // window still up.
    if (keyCode == kKeyF2 && s.startLocked == 0) startUnlocked(world);
    // Any key hides the start prompt; F3 then shows it again.
    world.form().hidePrompt();
    if (keyCode == kKeyF3) resetGame(world);
}

void runMenuCommand(World& world, MenuCommand command) {
    switch (command) {
        case MenuCommand::Start:
            startRound(world);
            world.form().hidePrompt();
            break;
        case MenuCommand::Clear:
            resetGame(world);
            world.form().hidePrompt();
            break;
        case MenuCommand::End:
            exitSequence(world);
            break;
        case MenuCommand::SoundOn:
            setSound(world, true);
            break;
        case MenuCommand::SoundOff:
            setSound(world, false);
            break;
        case MenuCommand::HelpContents:
            showHelpContents(world);
            break;
        case MenuCommand::Version:
            openTitleWindow(world);
            break;
    }
}

}  // namespace zzp
