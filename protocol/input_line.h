// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/game_input.h"

namespace zzp {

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
