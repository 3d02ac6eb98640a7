// SPDX-License-Identifier: MIT

#include "scores/name_cleaner.h"

#include "scores/cp932_codec.h"
#include "scores/score_file_syntax.h"
#include "scores/utf8_reader.h"

#include <optional>
#include <utility>

namespace zzp {

namespace {

constexpr std::string_view kUnknownChar = "?";
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstPrintable = 0x20;
// C1 controls are as invisible in a name as C0 ones.
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;

// A name, or one of its characters, in both the forms it is kept in, built
// character by character so the two always agree.
struct HeldName {
    std::string utf8;
    std::string cp932;
};

bool isDropped(char32_t c) {
    return c == static_cast<char32_t>(kFieldQuote) || c < kFirstPrintable || c == kDelete ||
           (c >= kFirstC1 && c <= kLastC1);
}

// What a name makes of one typed character.
enum class Fate { Kept, Dropped, Unknown };

struct HeldChar {
    Fate fate = Fate::Unknown;
    HeldName forms;
};

HeldChar holdChar(const Cp932Codec& codec, const Utf8Char& c, std::string_view bytes) {
    if (!c.valid) return {};
    if (isDropped(c.codePoint)) return {Fate::Dropped, {}};
    std::optional<std::string> cp932 = codec.toCp932(bytes);
    std::optional<std::string> shown = cp932 ? codec.toUtf8(*cp932) : std::nullopt;
    if (!shown) return {};
    return {Fate::Kept, {*std::move(shown), *std::move(cp932)}};
}

HeldName holdName(std::string_view typed) {
    const Cp932Codec codec;
    HeldName name;
    std::size_t chars = 0;
    while (!typed.empty() && chars < kMaxNameChars) {
        const Utf8Char c = readUtf8Char(typed);
        const HeldChar held = holdChar(codec, c, typed.substr(0, c.length));
        typed.remove_prefix(c.length);
        if (held.fate == Fate::Dropped) continue;
        name.utf8 += held.fate == Fate::Kept ? held.forms.utf8 : kUnknownChar;
        name.cp932 += held.fate == Fate::Kept ? held.forms.cp932 : kUnknownChar;
        ++chars;
    }
    return name;
}

}  // namespace

std::string cleanName(std::string_view utf8) { return holdName(utf8).utf8; }

std::string cleanNameCp932(std::string_view utf8) { return holdName(utf8).cp932; }

std::optional<std::string> heldNameChar(std::string_view utf8Char) {
    if (utf8Char.empty()) return std::nullopt;
    const Utf8Char c = readUtf8Char(utf8Char);
    if (c.length != utf8Char.size()) return std::nullopt;
    HeldChar held = holdChar(Cp932Codec{}, c, utf8Char);
    if (held.fate != Fate::Kept) return std::nullopt;
    return std::move(held.forms.utf8);
}

}  // namespace zzp
