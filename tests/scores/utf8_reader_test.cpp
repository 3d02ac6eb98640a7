// SPDX-License-Identifier: MIT

#include "scores/utf8_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace zzp {
namespace {

struct ReadCase {
    std::string text;
    Utf8Char expected{};
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class ReadUtf8CharTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadUtf8CharTest, ReadsOneCharacterOrOneBrokenRun) {
    const Utf8Char c = readUtf8Char(GetParam().text);
    EXPECT_EQ(c.valid, GetParam().expected.valid);
    EXPECT_EQ(c.length, GetParam().expected.length);
    if (c.valid) {
        EXPECT_EQ(c.codePoint, GetParam().expected.codePoint);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ReadUtf8CharTest,
                         testing::Values(ReadCase{"Ab", {U'A', 1, true}}, ReadCase{std::string(1, '\0'), {0, 1, true}},
                                         ReadCase{"é", {0xE9, 2, true}}, ReadCase{"髙x", {0x9AD9, 3, true}},
                                         ReadCase{"😀", {0x1F600, 4, true}},
                                         ReadCase{"\xF4\x8F\xBF\xBF", {0x10FFFF, 4, true}},
                                         ReadCase{"\x80", {0, 1, false}}, ReadCase{"\xC0\xAF", {0, 1, false}},
                                         ReadCase{"\xE0\x9F\x80", {0, 1, false}},
                                         ReadCase{"\xED\xA0\x80", {0, 1, false}},
                                         ReadCase{"\xF4\x90\x80\x80", {0, 1, false}},
                                         ReadCase{"\xF5\x80", {0, 1, false}}, ReadCase{"\xE3\x81", {0, 2, false}},
                                         ReadCase{"\xE3\x81"
                                                  "a",
                                                  {0, 2, false}},
                                         ReadCase{"\xF0\x9F\x98", {0, 3, false}}));

}  // namespace
}  // namespace zzp
