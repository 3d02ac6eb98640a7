// SPDX-License-Identifier: MIT

#include "scores/score_file_format.h"

#include "scores/cp932_codec.h"
#include "scores/field_reader.h"
#include "scores/name_cleaner.h"

#include <charconv>
#include <utility>

namespace zzp {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::optional<std::int16_t> readNumber(std::optional<std::string_view> field) {
    if (!field) {
        return std::nullopt;
    }
    std::int16_t value = 0;
    const char* end = field->data() + field->size();
    const auto [stop, error] = std::from_chars(field->data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> readName(const Cp932Codec& codec, std::optional<std::string_view> field) {
    return field ? codec.toUtf8(*field) : std::nullopt;
}

}  // namespace

std::string formatScoreLine(const ScoreData& data) {
    std::string line;
    for (const ScoreEntry& row : data.table) {
        line += std::to_string(row.score);
        line += ",\"";
        line += cleanNameCp932(row.name);
        line += "\",";
    }
    line += std::to_string(data.soundOff);
    line += kLineEnd;
    return line;
}

std::optional<ScoreData> parseScoreFile(std::string_view cp932bytes) {
    // Either CR or LF ends the line (neither can be part of a CP932
    // double-byte character), so LF-only files read the same.
    FieldReader fields(cp932bytes.substr(0, cp932bytes.find_first_of(kLineEnd)));
    const Cp932Codec codec;
    ScoreData data;
    for (ScoreEntry& row : data.table) {
        const std::optional<std::int16_t> score = readNumber(fields.next());
        std::optional<std::string> name = readName(codec, fields.next());
        if (!score || !name) {
            return std::nullopt;
        }
        row = ScoreEntry{*score, std::move(*name)};
    }
    const std::optional<std::int16_t> soundOff = readNumber(fields.next());
    if (!soundOff) {
        return std::nullopt;
    }
    data.soundOff = *soundOff;
    return data;
}

}  // namespace zzp
