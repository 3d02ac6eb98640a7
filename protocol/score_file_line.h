// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zzp {

// The `scorefile` command: the score file's bytes as the game read them,
// `scorefile -` when there was none.

std::string scoreFileLine(const std::optional<std::string>& bytes);
// The arguments of a `scorefile` line. Throws ScriptError when malformed.
std::optional<std::string> parseScoreFile(std::string_view args);

// Puts the bytes in place as the file, or removes it for nullopt. Returns
// false when that fails.
bool placeScoreFile(const std::filesystem::path& file, const std::optional<std::string>& bytes);

}  // namespace zzp
