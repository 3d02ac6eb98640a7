// SPDX-License-Identifier: MIT

#include "scores/name_cleaner.h"

#include "scores/cp932_codec.h"
#include "scores/score_file_syntax.h"
#include "scores/utf8_reader.h"

#include <optional>

namespace zzp {

namespace {

constexpr std::string_view kUnknownChar = "?";
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstPrintable = 0x20;
// C1 controls are as invisible in a name as C0 ones.
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;

// A name in both the forms it is kept in, built character by character so
// the two always agree.
struct HeldName {
    std::string utf8;
    std::string cp932;
};

bool isDropped(char32_t c) {
    return c == static_cast<char32_t>(kFieldQuote) || c < kFirstPrintable || c == kDelete ||
           (c >= kFirstC1 && c <= kLastC1);
}

void appendChar(HeldName& name, const Cp932Codec& codec, std::string_view utf8Char) {
    const std::optional<std::string> cp932 = codec.toCp932(utf8Char);
    const std::optional<std::string> shown = cp932 ? codec.toUtf8(*cp932) : std::nullopt;
    if (!shown) {
        name.utf8 += kUnknownChar;
        name.cp932 += kUnknownChar;
        return;
    }
    name.utf8 += *shown;
    name.cp932 += *cp932;
}

HeldName holdName(std::string_view typed) {
    const Cp932Codec codec;
    HeldName name;
    std::size_t chars = 0;
    while (!typed.empty() && chars < kMaxNameChars) {
        const Utf8Char c = readUtf8Char(typed);
        const std::string_view bytes = typed.substr(0, c.length);
        typed.remove_prefix(c.length);
        if (c.valid && isDropped(c.codePoint)) {
            continue;
        }
        appendChar(name, codec, c.valid ? bytes : kUnknownChar);
        ++chars;
    }
    return name;
}

}  // namespace

std::string cleanName(std::string_view utf8) { return holdName(utf8).utf8; }

std::string cleanNameCp932(std::string_view utf8) { return holdName(utf8).cp932; }

}  // namespace zzp
