// SPDX-License-Identifier: MIT

#include "protocol/script_writer.h"

#include "protocol/input_line.h"
#include "protocol/score_file_line.h"
#include "protocol/script_words.h"

namespace zzp {
namespace {

// Long enough to keep the file short, short enough to read.
constexpr std::size_t kTicksPerLine = 100;

// A line break would end the command early; the name the table keeps drops
// control characters anyway, so the state is the same without them.
std::string withoutLineBreaks(std::string name) {
    std::erase_if(name, [](char c) { return c == '\n' || c == '\r'; });
    return name;
}

}  // namespace

void ScriptWriter::comment(std::string_view text) { line("# " + std::string(text)); }

void ScriptWriter::input(const GameInput& input) {
    if (input.kind != GameInput::Kind::Tick) {
        if (input.kind == GameInput::Kind::Entry) {
            GameInput cleaned = input;
            cleaned.name = withoutLineBreaks(input.name);
            return line(inputLine(cleaned));
        }
        return line(inputLine(input));
    }
    if (ticksInLine_ == kTicksPerLine) endTicks();
    if (ticksInLine_ == 0) text_ += "ticks ";
    text_ += tickLetter(input.clock);
    ++ticksInLine_;
}

void ScriptWriter::draws(const std::vector<double>& values) {
    if (values.empty()) return;
    std::string text = "rand";
    for (const double value : values) text += ' ' + doubleWord(value);
    line(text);
}

void ScriptWriter::scoreFile(const std::optional<std::string>& bytes) { line(scoreFileLine(bytes)); }

void ScriptWriter::helpFile(std::string_view path) { line("helpfile " + std::string(path)); }

void ScriptWriter::wait(long long ms) { line("wait " + std::to_string(ms)); }

void ScriptWriter::dump() { line("dump"); }

std::string ScriptWriter::take() {
    endTicks();
    std::string taken;
    std::swap(taken, text_);
    return taken;
}

void ScriptWriter::line(std::string_view text) {
    endTicks();
    text_ += text;
    text_ += '\n';
}

void ScriptWriter::endTicks() {
    if (ticksInLine_ == 0) return;
    text_ += '\n';
    ticksInLine_ = 0;
}

}  // namespace zzp
