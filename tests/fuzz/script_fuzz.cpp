// SPDX-License-Identifier: MIT

// Fuzzes the script driver's parser: any script runs to its end or stops at
// a malformed line with status 2, and nothing else (no crash, no other
// exception, no undefined behaviour in the commands it reaches).

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tools/script/script_runner.h"

namespace {

// Saves go to a folder that does not exist, so they fail at once: the
// parser is what is fuzzed, not the disk.
std::filesystem::path missingScoreFile() {
    return std::filesystem::temp_directory_path() / ("zzp-script-fuzz-" + std::to_string(::getpid())) / "none" /
           "zpom.ini";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path scoreFile = missingScoreFile();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    zzp::ScriptRunner runner(scoreFile, scoreFile.parent_path());
    const int status = runner.run(script, out, err);
    if (status != 0 && status != 2) std::abort();
    return 0;
}
