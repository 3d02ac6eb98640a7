// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "protocol/script_command.h"
#include "protocol/script_error.h"
#include "tools/script/script_platform.h"

namespace zzp {

// Plays a script of input events against the game, one command a line.
class ScriptRunner {
public:
    ScriptRunner(std::filesystem::path scoreFile, std::filesystem::path programFolder);

    // Runs one line; a `dump` gives the state with the events since the last dump.
    std::optional<nlohmann::ordered_json> execute(std::string_view line);

    // Runs a whole script: dumps go to `out` one line each, the first
    // malformed line to `err`. Returns the exit status: 0, or 2 for a malformed line.
    int run(std::istream& in, std::ostream& out, std::ostream& err);

    const Game& game() const { return game_; }
    // For tests that hand the game inputs the script would drop, as after the end.
    Game& game() { return game_; }

private:
    std::optional<nlohmann::ordered_json> perform(const ScriptCommand& command);
    void print(const nlohmann::ordered_json& state, std::ostream& out);
    void run(const InputCommand& command);
    void run(const TicksCommand& command);
    void run(const DrawsCommand& command);
    void run(const ScoreFileCommand& command);
    void run(const HelpFileCommand& command);
    void run(const WaitCommand& command);
    void run(const DumpCommand& command);
    void run(const FieldCommand& command);
    void run(const SetCommand& command);

    ScriptPlatform platform_;
    Game game_;
};

}  // namespace zzp
