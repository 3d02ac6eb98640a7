// SPDX-License-Identifier: MIT

#include "scores/name_cleaner.h"

#include "scores/cp932_codec.h"
#include "scores/score_file_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zzp {
namespace {

std::string repeat(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

struct CleanCase {
    std::string typed;
    std::string cleaned;
};

void PrintTo(const CleanCase& c, std::ostream* out) { *out << testing::PrintToString(c.typed); }

class CleanNameTest : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanNameTest, GivesTheNameTheFileCanHold) { EXPECT_EQ(cleanName(GetParam().typed), GetParam().cleaned); }

INSTANTIATE_TEST_SUITE_P(
    Names, CleanNameTest,
    testing::Values(CleanCase{"", ""}, CleanCase{"Ann, the 2nd ", "Ann, the 2nd "}, CleanCase{"髙橋①ｱ～", "髙橋①ｱ～"},
                    CleanCase{"say \"hi\"", "say hi"},
                    CleanCase{"a\r\nb\tc\x7F"
                              "d\x01\x1F",
                              "abcd"},
                    CleanCase{"a\u0085b", "ab"}, CleanCase{"café😀", "caf??"},
                    // Broken UTF-8: one "?" for each run that still looked like a
                    // character, as Unicode recommends.
                    CleanCase{"\xFF"
                              "a",
                              "?a"},
                    CleanCase{"a\xE3\x81", "a?"}, CleanCase{"\xE3\x81\xE3\x81\x82", "?あ"}, CleanCase{"\xC0\xAF", "??"},
                    CleanCase{"\xED\xA0\x80", "???"},
                    // What CP932 stores under another form comes back in that form.
                    CleanCase{"〜¥‖", "～\\∥"}, CleanCase{repeat("a", kMaxNameChars + 1), repeat("a", kMaxNameChars)},
                    CleanCase{repeat("あ", 40), repeat("あ", kMaxNameChars)},
                    CleanCase{repeat("\"\n", 10) + repeat("b", kMaxNameChars), repeat("b", kMaxNameChars)},
                    CleanCase{repeat("\xFF", 40), repeat("?", kMaxNameChars)}));

TEST(CleanNameCp932Test, IsTheCleanedNameInCp932) { EXPECT_EQ(cleanNameCp932("髙\"～😀"), "\xFB\xFC\x81\x60?"); }

// The promise the entry window relies on: the cleaned name it puts in the
// table is exactly the name the file gives back, and cleaning again changes
// nothing.
testing::AssertionResult heldExactly(const std::string& typed) {
    const std::string cleaned = cleanName(typed);
    ScoreData data;
    data.table[1].name = cleaned;
    const std::optional<ScoreData> read = parseScoreFile(formatScoreLine(data));
    if (cleanName(cleaned) != cleaned) {
        return testing::AssertionFailure() << "cleaning \"" << cleaned << "\" again changes it";
    }
    if (Cp932Codec{}.toUtf8(cleanNameCp932(typed)) != cleaned) {
        return testing::AssertionFailure() << "the CP932 form of \"" << cleaned << "\" differs";
    }
    if (!read || read->table[1].name != cleaned) {
        return testing::AssertionFailure() << "the file does not give back \"" << cleaned << "\"";
    }
    return testing::AssertionSuccess();
}

std::string toUtf8(char32_t c) {
    constexpr char32_t kTwoBytes = 0x80;
    constexpr char32_t kThreeBytes = 0x800;
    constexpr char32_t kFourBytes = 0x10000;
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < kTwoBytes) {
        return {byte(c)};
    }
    if (c < kThreeBytes) {
        return {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
    }
    if (c < kFourBytes) {
        return {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
    }
    return {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
            byte(0x80 | (c & 0x3F))};
}

// Every character of the Basic Multilingual Plane, in name-sized pieces,
// plus the first supplementary block; surrogates go in as raw (broken) bytes.
TEST(CleanNameProperty, EveryCharacterIsHeldExactly) {
    constexpr char32_t kLast = 0x10FFF;
    std::string piece;
    std::size_t chars = 0;
    for (char32_t c = 0; c <= kLast; ++c) {
        piece += toUtf8(c);
        if (++chars == kMaxNameChars || c == kLast) {
            ASSERT_TRUE(heldExactly(piece));
            piece.clear();
            chars = 0;
        }
    }
}

struct HeldCharCase {
    std::string typed;
    std::optional<std::string> held;
};

void PrintTo(const HeldCharCase& c, std::ostream* out) { *out << testing::PrintToString(c.typed); }

class HeldNameCharTest : public testing::TestWithParam<HeldCharCase> {};

TEST_P(HeldNameCharTest, KeepsOnlyOneCharacterTheFileHolds) {
    EXPECT_EQ(heldNameChar(GetParam().typed), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Chars, HeldNameCharTest,
                         testing::Values(HeldCharCase{"a", "a"}, HeldCharCase{"?", "?"}, HeldCharCase{"髙", "髙"},
                                         HeldCharCase{"〜", "～"}, HeldCharCase{"¥", "\\"},
                                         HeldCharCase{"ë", std::nullopt}, HeldCharCase{"😀", std::nullopt},
                                         HeldCharCase{"\"", std::nullopt}, HeldCharCase{"\t", std::nullopt},
                                         HeldCharCase{"\u0085", std::nullopt}, HeldCharCase{"\xE3\x81", std::nullopt},
                                         HeldCharCase{"", std::nullopt}, HeldCharCase{"ab", std::nullopt}));

// The entry window's rule and the cleaner's agree on every character: what
// the one keeps the other keeps in the same form, and what it refuses the
// other drops or writes as "?" (one for each broken run of a surrogate's
// raw bytes).
TEST(HeldNameCharProperty, AgreesWithTheCleanerOnEveryCharacter) {
    constexpr char32_t kLast = 0x10FFF;
    for (char32_t c = 0; c <= kLast; ++c) {
        const std::string typed = toUtf8(c);
        const std::string cleaned = cleanName(typed);
        if (const std::optional<std::string> held = heldNameChar(typed)) {
            ASSERT_EQ(*held, cleaned) << "U+" << std::hex << std::uint32_t(c);
        } else {
            ASSERT_EQ(cleaned.find_first_not_of('?'), std::string::npos) << "U+" << std::hex << std::uint32_t(c);
        }
    }
}

// Random bytes with a fixed seed, weighted towards pieces of UTF-8 so most
// names mix valid characters with broken ones.
TEST(CleanNameProperty, RandomBytesAreHeldExactly) {
    // The trailing comma keeps clang-format 14 and 19 from aligning columns by different widths.
    const std::vector<std::string> pieces{
        "a", " ", ",", "\"", "\r", "\n", "\t", "～", "髙", "ｱ", "é", "😀", "\xE3", "\x81", "\xFF", "\xC2", "\x85", "¥",
    };
    std::mt19937 random(20240601);
    constexpr int kNames = 3000;
    constexpr std::uint32_t kMaxPieces = 50;
    for (int n = 0; n < kNames; ++n) {
        std::string typed;
        for (std::uint32_t p = random() % kMaxPieces; p > 0; --p) {
            typed += pieces[random() % pieces.size()];
        }
        ASSERT_TRUE(heldExactly(typed));
    }
}

}  // namespace
}  // namespace zzp
