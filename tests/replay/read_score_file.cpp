// SPDX-License-Identifier: MIT

#include "tests/replay/read_score_file.h"

#include <fstream>
#include <iterator>

namespace zzp {

std::optional<std::string> readScoreFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zzp
