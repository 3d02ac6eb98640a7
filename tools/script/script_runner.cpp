// SPDX-License-Identifier: MIT

#include "tools/script/script_runner.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "tools/script/game_input.h"
#include "tools/script/score_file_line.h"
#include "tools/script/script_set.h"
#include "tools/script/script_words.h"
#include "tools/script/state_dump.h"

namespace zzp {
namespace {

void setFieldSize(World& world, float width, float height) {
    world.fieldWidth = width;
    world.fieldHeight = height;
    if (world.main) world.main->field.setSize(width, height);
}

}  // namespace

ScriptRunner::ScriptRunner(std::filesystem::path scoreFile, std::filesystem::path programFolder)
    : platform_(std::move(scoreFile), std::move(programFolder)), game_(platform_.ports()) {}

std::optional<nlohmann::ordered_json> ScriptRunner::execute(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') return std::nullopt;
    // `entry` keeps its text exactly as written after one space.
    const auto [command, args] = firstWord(line.substr(line.find_first_not_of(" \t")));
    if (command == "dump") {
        expectNoArgs(command, args);
        nlohmann::ordered_json state = dumpState(game_.world());
        state["events"] = platform_.takeEvents();
        return state;
    }
    dispatch(command, args);
    return std::nullopt;
}

void ScriptRunner::dispatch(std::string_view command, std::string_view args) {
    World& world = game_.mutableWorld();
    // After the exit sequence every command is checked but none runs.
    const bool live = !world.ended;
    if (command == "field") {
        const auto size = words(args);
        if (size.size() != 2) throw ScriptError("field needs a width and a height");
        const double w = parseDouble(size[0]);
        const double h = parseDouble(size[1]);
        if (live) setFieldSize(world, static_cast<float>(w), static_cast<float>(h));
    } else if (command == "rand") {
        const auto draws = parseDraws(args);
        if (!live) return;
        for (const double value : draws) platform_.queueDraw(value);
    } else if (command == "wait") {
        // Only a replay in the window keeps the time; here the next command runs at once.
        if (parseInt(command, args) < 0) throw ScriptError("wait needs a time of 0 or more");
    } else if (command == "scorefile") {
        const auto bytes = parseScoreFile(args);
        if (live && !platform_.placeScoreFile(bytes)) throw ScriptError("cannot put the score file in place");
    } else if (command == "helpfile") {
        if (trimmed(args).empty()) throw ScriptError("helpfile needs a path");
        if (live) platform_.useHelpFile(std::string(trimmed(args)));
    } else if (command == "set") {
        const auto parts = words(args);
        if (parts.size() != 2) throw ScriptError("set needs a name and a value");
        if (live) setNamedValue(world, parts[0], parts[1]);
    } else if (const auto inputs = parseInputs(command, args)) {
        if (!live) return;
        for (const GameInput& input : *inputs) applyInput(game_, input);
    } else {
        throw ScriptError("unknown command: " + std::string(command));
    }
}

int ScriptRunner::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            if (auto state = execute(line)) {
                out << state->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
            }
        } catch (const ScriptError& error) {
            err << "line " << number << ": " << error.what() << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace zzp
