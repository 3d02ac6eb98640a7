// SPDX-License-Identifier: MIT

#include "protocol/script_command.h"

#include "protocol/input_line.h"
#include "protocol/score_file_line.h"
#include "protocol/script_error.h"
#include "protocol/script_words.h"

namespace zzp {
namespace {

FieldCommand parseField(std::string_view args) {
    const auto size = words(args);
    if (size.size() != 2) throw ScriptError("field needs a width and a height");
    return {parseDouble(size[0]), parseDouble(size[1])};
}

SetCommand parseSet(std::string_view args) {
    const auto parts = words(args);
    if (parts.size() != 2) throw ScriptError("set needs a name and a value");
    return {std::string(parts[0]), std::string(parts[1])};
}

WaitCommand parseWait(std::string_view command, std::string_view args) {
    const int ms = parseInt(command, args);
    if (ms < 0) throw ScriptError("wait needs a time of 0 or more");
    return {ms};
}

HelpFileCommand parseHelpFile(std::string_view args) {
    if (trimmed(args).empty()) throw ScriptError("helpfile needs a path");
    return {std::string(trimmed(args))};
}

ScriptCommand parseCommand(std::string_view command, std::string_view args) {
    if (auto input = parseInput(command, args)) return InputCommand{std::move(*input)};
    if (command == "ticks") return TicksCommand{parseTicks(args)};
    if (command == "rand") return DrawsCommand{parseDraws(args)};
    if (command == "scorefile") return ScoreFileCommand{parseScoreFile(args)};
    if (command == "helpfile") return parseHelpFile(args);
    if (command == "wait") return parseWait(command, args);
    if (command == "dump") {
        expectNoArgs(command, args);
        return DumpCommand{};
    }
    if (command == "field") return parseField(args);
    if (command == "set") return parseSet(args);
    throw ScriptError("unknown command: " + std::string(command));
}

}  // namespace

std::optional<ScriptCommand> parseScriptLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') return std::nullopt;
    // `entry` keeps its text exactly as written after one space.
    const auto [command, args] = firstWord(line.substr(line.find_first_not_of(" \t")));
    return parseCommand(command, args);
}

}  // namespace zzp
