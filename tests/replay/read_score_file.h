// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zzp {

// A file's bytes now, or nullopt when there is no file to read: what a test
// compares a score file or a recording with.
std::optional<std::string> readScoreFile(const std::filesystem::path& file);

}  // namespace zzp
