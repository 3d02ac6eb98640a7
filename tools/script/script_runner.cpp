// SPDX-License-Identifier: MIT

#include "tools/script/script_runner.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "core/clock.h"
#include "tools/script/script_set.h"
#include "tools/script/state_dump.h"

namespace zzp {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; the rest keeps its inner spacing.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

void expectNoArgs(std::string_view command, std::string_view args) {
    if (!trimmed(args).empty()) throw ScriptError(std::string(command) + " takes no arguments");
}

int parseInt(std::string_view command, std::string_view args) {
    const std::string_view text = trimmed(args);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw ScriptError(std::string(command) + " needs one whole number");
    }
    return value;
}

double parseDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw ScriptError("not a number: " + std::string(text));
    }
    return value;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    text = trimmed(text);
    while (!text.empty()) {
        auto [word, rest] = firstWord(text);
        out.push_back(word);
        text = trimmed(rest);
    }
    return out;
}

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
        const auto values = words(args);
        if (values.empty()) throw ScriptError("rand needs at least one draw");
        for (const std::string_view text : values) {
            const double value = parseDouble(text);
            if (!(value >= 0.0 && value < 1.0)) throw ScriptError("a draw lies in [0, 1): " + std::string(text));
            if (live) platform_.queueDraw(value);
        }
    } else if (command == "start" || command == "titleclose" || command == "load" || command == "entryclose") {
        expectNoArgs(command, args);
        if (!live) return;
        if (command == "start") game_.start();
        if (command == "titleclose") game_.titleClose();
        if (command == "load") game_.showMain();
        if (command == "entryclose") game_.entryClose();
    } else if (command == "key" || command == "keyup" || command == "mouse") {
        const int value = parseInt(command, args);
        if (!live) return;
        if (command == "key") game_.keyDown(value);
        if (command == "keyup") game_.keyUp(value);
        if (command == "mouse") game_.mouseOnPlayerBall(value);
    } else if (command == "menu") {
        const auto menu = menuCommandNamed(trimmed(args));
        if (!menu) throw ScriptError("unknown menu command: " + std::string(trimmed(args)));
        if (live) game_.menu(*menu);
    } else if (command == "tick") {
        const std::string_view name = trimmed(args);
        const std::optional<ClockId> clock = clockNamed(name);
        if (!clock) throw ScriptError("unknown clock: " + std::string(name));
        if (live) game_.tick(*clock);
    } else if (command == "set") {
        const auto parts = words(args);
        if (parts.size() != 2) throw ScriptError("set needs a name and a value");
        if (live) setNamedValue(world, parts[0], parts[1]);
    } else if (command == "entry") {
        if (live) game_.entryOk(std::string(args));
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
