// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "protocol/script_command.h"
#include "protocol/script_error.h"

namespace zzp {

// Reads a script or a recording one line at a time, so what it holds never
// has to fit in memory at once; the driver and the replay in the window both
// read with it.
class ScriptReader {
public:
    // Far longer than any line the game writes (a `ticks` line holds 100
    // letters, a score file at most 64 KiB of bytes, mostly plain): a longer
    // line is refused as soon as it is this long, never read whole.
    static constexpr std::size_t kLongestLine = 256 * 1024;

    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next command, past blank lines and comments; nullopt at the end.
    // Throws ScriptError for a malformed line, one too long, or a last line
    // without its line break: a file cut short (a full disk, a crash in the
    // middle of a write) must not be taken for a shorter command.
    std::optional<ScriptCommand> next();

    // The number of the line read last, from 1.
    int lineNumber() const { return number_; }

    // The error as said of the line read last: "line N: what is wrong".
    ScriptError atLine(const ScriptError& error) const;

private:
    bool readLine();

    std::istream& in_;
    std::string line_;
    int number_ = 0;
};

}  // namespace zzp
