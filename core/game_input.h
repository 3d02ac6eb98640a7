// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>

#include "core/clock.h"
#include "core/game.h"
#include "core/menu_command.h"

namespace zzp {

// One event the game receives from its windows and clocks. The desktop game
// hands every input to the game as one of these, and a script or a recording
// names each in one line (protocol/input_line.h), so they say the same thing
// the same way.
struct GameInput {
    enum class Kind { Start, TitleClose, Load, Key, KeyUp, Mouse, Menu, Tick, Entry, EntryClose, Close };

    Kind kind = Kind::Start;
    // The key code or the mouse button.
    int code = 0;
    ClockId clock = ClockId::Timer1;
    MenuCommand menu = MenuCommand::Start;
    // The name typed in the entry window.
    std::string name;

    bool operator==(const GameInput&) const = default;
};

inline constexpr std::size_t kInputKinds = static_cast<std::size_t>(GameInput::Kind::Close) + 1;

// Runs the input's handler in the game.
void applyInput(Game& game, const GameInput& input);

}  // namespace zzp
