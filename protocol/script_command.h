// SPDX-License-Identifier: MIT

#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game_input.h"

namespace zzp {

// The longest `wait`: the longest a desktop timer can be set for, so a replay
// in the window keeps any wait a script may hold.
inline constexpr int kLongestWaitMs = std::numeric_limits<int>::max();

// The commands of a script, as read from its lines (docs/scripting.md). The
// driver runs them all; a replay in the window plays those a recording holds.
struct InputCommand {
    GameInput input;
};
// Ticks in a row, in their order.
struct TicksCommand {
    std::vector<ClockId> clocks;
};
struct DrawsCommand {
    std::vector<double> values;
};
struct ScoreFileCommand {
    std::optional<std::string> bytes;
};
struct HelpFileCommand {
    std::string path;
};
struct WaitCommand {
    int ms = 0;
};
struct DumpCommand {};
struct FieldCommand {
    double width = 0;
    double height = 0;
};
struct SetCommand {
    std::string name;
    std::string value;
};

using ScriptCommand = std::variant<InputCommand, TicksCommand, DrawsCommand, ScoreFileCommand, HelpFileCommand,
                                   WaitCommand, DumpCommand, FieldCommand, SetCommand>;

// The command a line holds, without its line break; nullopt for a blank line
// or a comment. Throws ScriptError for an unknown command or wrong arguments.
std::optional<ScriptCommand> parseScriptLine(std::string_view line);

}  // namespace zzp
