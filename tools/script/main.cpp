// SPDX-License-Identifier: MIT

// zingzingpom-script: plays a script of input events against the game without
// a window and prints the state at every `dump`. See docs/scripting.md.

#include <iostream>

#include "protocol/script_error.h"
#include "protocol/script_file.h"
#include "scores/score_file_syntax.h"
#include "tools/script/script_runner.h"

namespace {

std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::path(argv0).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: zingzingpom-script [FILE]\n";
        return 2;
    }
    zzp::ScriptRunner runner(zzp::kScoreFileName, programFolder(argv[0]));
    if (argc == 1) return runner.run(std::cin, std::cout, std::cerr);
    try {
        zzp::ScriptFile script(argv[1]);
        return runner.run(script.stream(), std::cout, std::cerr);
    } catch (const zzp::ScriptError& error) {
        std::cerr << "zingzingpom-script: " << argv[1] << ": " << error.what() << '\n';
        return 2;
    }
}
