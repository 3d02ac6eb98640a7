// SPDX-License-Identifier: MIT

#include "protocol/score_file_line.h"

#include <fstream>
#include <system_error>

#include "protocol/script_error.h"
#include "protocol/script_words.h"

namespace zzp {
namespace {

constexpr std::string_view kNoFile = "-";
// Marks the bytes, so that no file is ever confused with "-".
constexpr char kBytesMark = '=';

}  // namespace

std::string scoreFileLine(const std::optional<std::string>& bytes) {
    if (!bytes) return "scorefile " + std::string(kNoFile);
    return "scorefile " + std::string(1, kBytesMark) + encodeBytes(*bytes);
}

std::optional<std::string> parseScoreFile(std::string_view args) {
    const std::string_view word = trimmed(args);
    if (word == kNoFile) return std::nullopt;
    if (word.empty() || word.front() != kBytesMark || word.find_first_of(" \t") != std::string_view::npos) {
        throw ScriptError("scorefile needs - or =BYTES");
    }
    return decodeBytes(word.substr(1));
}

bool placeScoreFile(const std::filesystem::path& file, const std::optional<std::string>& bytes) {
    if (!bytes) {
        std::error_code error;
        std::filesystem::remove(file, error);
        return !error;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *bytes;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace zzp
