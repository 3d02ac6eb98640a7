// SPDX-License-Identifier: MIT

// Fuzzes the reader of scripts and recordings that the driver and the replay
// in the window both read with: it gives commands or refuses a line with
// ScriptError, and nothing else; it never takes a last line without its line
// break (a file cut short); and every input it gives is written back by the
// recorder's own words as a line that reads as the same input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>

#include "protocol/input_line.h"
#include "protocol/script_command.h"
#include "protocol/script_reader.h"

namespace {

void expectWrittenAlike(const zzp::GameInput& input) {
    const auto command = zzp::parseScriptLine(zzp::inputLine(input));
    if (!command || std::get<zzp::InputCommand>(*command).input != input) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    zzp::ScriptReader reader(in);
    try {
        while (const auto command = reader.next()) {
            if (const auto* one = std::get_if<zzp::InputCommand>(&*command)) {
                // A name ending in CR is written as a line the reader takes
                // the CR off; the recorder drops line breaks from names.
                if (one->input.name.empty() || one->input.name.back() != '\r') expectWrittenAlike(one->input);
            } else if (const auto* ticks = std::get_if<zzp::TicksCommand>(&*command)) {
                for (const zzp::ClockId clock : ticks->clocks) expectWrittenAlike(zzp::tickInput(clock));
            }
        }
    } catch (const zzp::ScriptError&) {
        return 0;
    }
    if (!text.empty() && text.back() != '\n') std::abort();
    return 0;
}
