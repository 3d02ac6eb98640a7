// SPDX-License-Identifier: MIT

#include "tools/script/script_runner.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "core/game_input.h"
#include "protocol/input_line.h"
#include "protocol/script_reader.h"
#include "protocol/state_dump.h"
#include "tools/script/script_set.h"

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
    const auto command = parseScriptLine(line);
    if (!command) return std::nullopt;
    auto state = perform(*command);
    if (state) (*state)["events"] = platform_.takeEvents();
    return state;
}

// A dump gives the state; its events are the platform's to give.
std::optional<nlohmann::ordered_json> ScriptRunner::perform(const ScriptCommand& command) {
    if (std::holds_alternative<DumpCommand>(command)) return dumpState(game_.world());
    // After the exit sequence every command is checked but none runs.
    if (!game_.world().ended) std::visit([this](const auto& c) { run(c); }, command);
    return std::nullopt;
}

// The line of a dump, its events last, streamed from the log rather than
// held whole: they may be millions.
void ScriptRunner::print(const nlohmann::ordered_json& state, std::ostream& out) {
    std::string text = state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.pop_back();
    out << text << (state.empty() ? "" : ",") << "\"events\":";
    platform_.writeEvents(out);
    out << "}\n";
}

void ScriptRunner::run(const InputCommand& command) { applyInput(game_, command.input); }

void ScriptRunner::run(const TicksCommand& command) {
    for (const ClockId clock : command.clocks) applyInput(game_, tickInput(clock));
}

void ScriptRunner::run(const DrawsCommand& command) {
    for (const double value : command.values) platform_.queueDraw(value);
}

void ScriptRunner::run(const ScoreFileCommand& command) {
    if (!platform_.placeScoreFile(command.bytes)) throw ScriptError("cannot put the score file in place");
}

void ScriptRunner::run(const HelpFileCommand& command) { platform_.useHelpFile(command.path); }

// Only a replay in the window keeps the time; here the next command runs at once.
void ScriptRunner::run(const WaitCommand&) {}

void ScriptRunner::run(const DumpCommand&) {}

void ScriptRunner::run(const FieldCommand& command) {
    setFieldSize(game_.mutableWorld(), static_cast<float>(command.width), static_cast<float>(command.height));
}

void ScriptRunner::run(const SetCommand& command) { setNamedValue(game_.mutableWorld(), command.name, command.value); }

int ScriptRunner::run(std::istream& in, std::ostream& out, std::ostream& err) {
    ScriptReader reader(in);
    try {
        while (const auto command = reader.next()) {
            if (const auto state = perform(*command)) print(*state, out);
        }
    } catch (const ScriptError& error) {
        err << reader.atLine(error).what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace zzp
