// SPDX-License-Identifier: MIT

#include "scores/score_file_format.h"

#include "scores/cp932_codec.h"
#include "scores/field_reader.h"
#include "scores/name_cleaner.h"
#include "scores/score_file_syntax.h"

#include <charconv>
#include <utility>

namespace zzp {

namespace {

// A bare field is read up to the next comma, without the spaces around it,
// and one that starts with a quote is read as a quoted one.
bool readsBackBare(std::string_view cp932) {
    return !cp932.empty() && cp932.find(kFieldSeparator) == std::string_view::npos && cp932.front() != kFieldQuote &&
           cp932.front() != kFieldSpace && cp932.back() != kFieldSpace;
}

// The name's field as it stands in the line, or nullopt when no field would
// read back this very name. CP932 has no byte of a line end, a quote or a
// comma inside a double-byte character, so checking the bytes is enough.
std::optional<std::string> fieldAsIs(const Cp932Codec& codec, std::string_view name) {
    if (name.find_first_of(kScoreLineEnd) != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> cp932 = codec.toCp932(name);
    if (!cp932 || codec.toUtf8(*cp932) != name) {
        return std::nullopt;
    }
    if (cp932->find(kFieldQuote) == std::string::npos) {
        return kFieldQuote + *cp932 + kFieldQuote;
    }
    return readsBackBare(*cp932) ? cp932 : std::nullopt;
}

std::string nameField(const Cp932Codec& codec, std::string_view name) {
    std::optional<std::string> field = fieldAsIs(codec, name);
    return field ? *std::move(field) : kFieldQuote + cleanNameCp932(name) + kFieldQuote;
}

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
    const Cp932Codec codec;
    std::string line;
    for (const ScoreEntry& row : data.table) {
        line += std::to_string(row.score);
        line += kFieldSeparator;
        line += nameField(codec, row.name);
        line += kFieldSeparator;
    }
    line += std::to_string(data.soundOff);
    line += kScoreLineEnd;
    return line;
}

std::optional<ScoreData> parseScoreFile(std::string_view cp932bytes) {
    // Either CR or LF ends the line (neither can be part of a CP932
    // double-byte character), so LF-only files read the same.
    FieldReader fields(cp932bytes.substr(0, cp932bytes.find_first_of(kScoreLineEnd)));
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
