// SPDX-License-Identifier: MIT

#include "core/title_window.h"

#include "core/play_cue.h"
#include "core/reset_game.h"

namespace zzp {

void openTitleWindow(World& world) {
    if (!world.title.isOpen()) world.title.open();
    world.ports.windows.showTitleWindow();
}

void closeTitle(World& world) {
    if (!world.title.isOpen()) return;
    // The cue plays while the window is still on screen.
    playCue(world, GameCue::TitleClose);
    world.title.close();
    world.ports.windows.closeTitleWindow();
    showMainWindow(world);
}

void showMainWindow(World& world) {
    if (!world.main) {
        // A new window starts from its design, with every variable at 0.
        world.main.emplace(world.ports.clocks);
        world.main->field.setSize(world.fieldWidth, world.fieldHeight);
        world.state = GameState{};
        resetGame(world);
    }
    world.ports.windows.showMainWindow();
}

}  // namespace zzp
