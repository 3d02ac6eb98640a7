// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <fstream>
#include <istream>

namespace zzp {

// A script or a recording open for reading, for the driver and the replay
// in the window alike. Only a regular file is read, and it is opened
// without blocking: a FIFO with no writer would wait for ever, beyond the
// reach of Ctrl+C, and a folder cannot be read at all.
class ScriptFile {
public:
    // Throws ScriptError saying why the file cannot be read.
    explicit ScriptFile(const std::filesystem::path& path);

    std::istream& stream() { return in_; }

private:
    std::ifstream in_;
};

}  // namespace zzp
