// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/game.h"
#include "core/menu_command.h"

namespace zzp {

// One event the game receives from its windows and clocks, as a script line
// names it. The desktop game hands every input to the game as one of these,
// so a recording and a script say the same thing the same way.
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

// Runs the input's handler in the game.
void applyInput(Game& game, const GameInput& input);

// The input a script line names, or nullopt when the command is not one
// input (`ticks` names several, see parseTicks). Throws ScriptError for wrong
// arguments.
std::optional<GameInput> parseInput(std::string_view command, std::string_view args);
// The clocks of a `ticks` line, in the order they tick.
std::vector<ClockId> parseTicks(std::string_view args);
GameInput tickInput(ClockId clock);

// The script line for one input, without its line break.
std::string inputLine(const GameInput& input);

// The letter a clock has in a `ticks` line, and back.
char tickLetter(ClockId clock);
std::optional<ClockId> clockOfTickLetter(char letter);

}  // namespace zzp
