// SPDX-License-Identifier: MIT

#include "protocol/script_reader.h"

#include <istream>
#include <string>

namespace zzp {

std::optional<ScriptCommand> ScriptReader::next() {
    while (readLine()) {
        if (auto command = parseScriptLine(line_)) return command;
    }
    return std::nullopt;
}

ScriptError ScriptReader::atLine(const ScriptError& error) const {
    return ScriptError("line " + std::to_string(number_) + ": " + error.what());
}

bool ScriptReader::readLine() {
    line_.clear();
    std::streambuf& in = *in_.rdbuf();
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (line_.empty()) return false;
            ++number_;
            throw ScriptError("the line is cut short: it has no line break at its end");
        }
        if (c == '\n') {
            ++number_;
            return true;
        }
        if (line_.size() == kLongestLine) {
            ++number_;
            throw ScriptError("the line is longer than " + std::to_string(kLongestLine) + " bytes");
        }
        line_ += static_cast<char>(c);
    }
}

}  // namespace zzp
