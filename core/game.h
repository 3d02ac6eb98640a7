// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "core/clock.h"
#include "core/menu_command.h"
#include "core/ports.h"
#include "core/world.h"

namespace zzp {

// The game as the platform drives it: one method per window event. Events
// arrive one at a time on one thread; after the exit sequence they are ignored.
class Game {
public:
    explicit Game(Ports ports) : world_(ports) {}

    // Program start: the title window opens.
    void start();
    // A click or a key on the title window.
    void titleClose();
    // The main window is shown, created and loaded first if it is not open.
    void showMain();

    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void mouseOnPlayerBall(int button);
    void menu(MenuCommand command);
    // A tick of a clock; it runs its handler only while that clock is on.
    void tick(ClockId clock);
    // The entry window's OK with the typed name, and its close box.
    void entryOk(const std::string& name);
    void entryClose();
    // The main window's frame was closed.
    void closeMain();

    const World& world() const { return world_; }
    // For tools that build a situation by hand.
    World& mutableWorld() { return world_; }

private:
    template <typename Handler>
    void guarded(Handler handler);

    World world_;
};

}  // namespace zzp
