// SPDX-License-Identifier: MIT

#include "scores/cp932_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zzp {
namespace {

struct CodecCase {
    std::string utf8;
    std::string cp932;
};

std::string repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

void PrintTo(const CodecCase& c, std::ostream* out) { *out << testing::PrintToString(c.utf8); }

class Cp932RoundTripTest : public testing::TestWithParam<CodecCase> {};

TEST_P(Cp932RoundTripTest, EncodesAndDecodes) {
    const Cp932Codec codec;
    EXPECT_EQ(codec.toCp932(GetParam().utf8), GetParam().cp932);
    EXPECT_EQ(codec.toUtf8(GetParam().cp932), GetParam().utf8);
}

// ～ ① 髙 exist only in the Windows code page, not in plain Shift_JIS.
INSTANTIATE_TEST_SUITE_P(Characters, Cp932RoundTripTest,
                         testing::Values(CodecCase{"", ""}, CodecCase{"Player 1, \\~", "Player 1, \\~"},
                                         CodecCase{"～", "\x81\x60"}, CodecCase{"①", "\x87\x40"},
                                         CodecCase{"髙", "\xFB\xFC"}, CodecCase{"ｱ", "\xB1"},
                                         CodecCase{"髙橋①ｱ～A",
                                                   "\xFB\xFC\x8B\xB4\x87\x40\xB1\x81\x60"
                                                   "A"},
                                         // Every byte grows to three, the most any text does.
                                         CodecCase{repeat("ｱ", 300), std::string(300, '\xB1')}));

TEST(Cp932CodecTest, StoresTheWaveDashAsTheFullwidthTilde) {
    const Cp932Codec codec;
    EXPECT_EQ(codec.toCp932("〜"), "\x81\x60");
}

class Cp932UnencodableTest : public testing::TestWithParam<std::string> {};

TEST_P(Cp932UnencodableTest, IsRejected) { EXPECT_EQ(Cp932Codec{}.toCp932(GetParam()), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Inputs, Cp932UnencodableTest,
                         testing::Values("é", "😀", "abc😀", "\xFF", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80"));

class Cp932UndecodableTest : public testing::TestWithParam<std::string> {};

TEST_P(Cp932UndecodableTest, IsRejected) { EXPECT_EQ(Cp932Codec{}.toUtf8(GetParam()), std::nullopt); }

// 0x81 alone ends inside a character; 0x85 0x40 is an unassigned code.
INSTANTIATE_TEST_SUITE_P(Inputs, Cp932UndecodableTest,
                         testing::Values("\x81", "ab\x81", "\x85\x40", "\xFF", "\xA0", "\x80"));

}  // namespace
}  // namespace zzp
