// SPDX-License-Identifier: MIT

#include "scores/score_file_format.h"
#include "scores/name_cleaner.h"

#include <gtest/gtest.h>

#include <string>

namespace zzp {
namespace {

const std::string kDefaultsLine = "0,\"\",0,\"\",0,\"\",0,\"\",0\r\n";

const ScoreData kJapanese{{{{32767, "髙橋①"}, {1200, "ｱｲｳ～"}, {-5, "Bob, Jr."}, {-32768, ""}}}, 1};
const std::string kJapaneseLine =
    "32767,\"\xFB\xFC\x8B\xB4\x87\x40\",1200,\"\xB1\xB2\xB3\x81\x60\",-5,\"Bob, Jr.\",-32768,\"\",1\r\n";

TEST(FormatScoreLineTest, WritesTheDefaultsAsTheInstalledFile) {
    EXPECT_EQ(formatScoreLine(ScoreData{}), kDefaultsLine);
}

TEST(FormatScoreLineTest, WritesJapaneseNamesInCp932) { EXPECT_EQ(formatScoreLine(kJapanese), kJapaneseLine); }

TEST(FormatScoreLineTest, CleansNamesSoTheLineStaysReadable) {
    ScoreData data;
    data.table[0].name = "a\"b\r\nc😀";
    EXPECT_EQ(formatScoreLine(data), "0,\"abc?\",0,\"\",0,\"\",0,\"\",0\r\n");
}

// What the reader accepts, the writer gives back byte for byte, so a save
// never alters a name it only read.
TEST(FormatScoreLineTest, WritesNamesBackAsRead) {
    const std::string forty(40, 'n');
    for (const std::string& line : {"1,\"" + forty + "\",0,\"\",0,\"\",0,\"\",0\r\n",
                                    std::string("1,\"a\tb\x7F\",2,say\"hi\",3,\"  \",4,\"\x87\x40\",1\r\n"),
                                    std::string("1,\"a, b\",2,\"\",3,x\"\"y,4,\"Z \",0\r\n")}) {
        const std::optional<ScoreData> data = parseScoreFile(line);
        ASSERT_TRUE(data) << line;
        EXPECT_EQ(formatScoreLine(*data), line);
    }
}

// A name with a quote is written bare only where it reads back bare, as this
// very name; one that starts with a quote, holds a comma, has a space at an
// end, or holds a character CP932 gives back as another (the wave dash comes
// back as the full-width tilde) is cleaned of its quotes and written between them.
TEST(FormatScoreLineTest, ANameWithAQuoteThatCannotGoBareIsCleaned) {
    for (const std::string name : {"\"lead", "a\"b,c", " a\"b", "a\"b ", "〜\"b"}) {
        ScoreData data;
        data.table[0].name = name;
        const std::optional<ScoreData> back = parseScoreFile(formatScoreLine(data));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->table[0].name, cleanName(name)) << name;
        EXPECT_EQ(back->table[0].name.find('"'), std::string::npos) << name;
    }
}

struct ParseCase {
    const char* what = "";
    std::string bytes;
    ScoreData expected{};
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.what; }

class ParseScoreFileTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseScoreFileTest, ReadsTheFields) { EXPECT_EQ(parseScoreFile(GetParam().bytes), GetParam().expected); }

const ScoreData kSimple{{{{30, "a"}, {20, "b"}, {10, "c"}, {0, ""}}}, 1};

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScoreFileTest,
    testing::Values(ParseCase{"defaults", kDefaultsLine, ScoreData{}},
                    ParseCase{"Japanese names", kJapaneseLine, kJapanese},
                    ParseCase{"spaces after commas", "30, \"a\",  20 , \"b\", 10,\"c\", 0 ,\"\",  1\r\n", kSimple},
                    ParseCase{"LF only", "30,\"a\",20,\"b\",10,\"c\",0,\"\",1\n", kSimple},
                    ParseCase{"CR only", "30,\"a\",20,\"b\",10,\"c\",0,\"\",1\r", kSimple},
                    ParseCase{"no line end", "30,\"a\",20,\"b\",10,\"c\",0,\"\",1", kSimple},
                    ParseCase{"later lines ignored", "30,\"a\",20,\"b\",10,\"c\",0,\"\",1\r\ngarbage\r\n9,9\n",
                              kSimple},
                    ParseCase{"unquoted names", "30,a,20,  b  ,10,c,0,,1\r\n", kSimple},
                    ParseCase{"text after a closing quote", "30,\"a\"x,20,\"b\" y,10,\"c\",0,\"\",1\r\n", kSimple},
                    ParseCase{"fields past the ninth", "30,\"a\",20,\"b\",10,\"c\",0,\"\",1,77,\"z\"\r\n", kSimple},
                    ParseCase{"spaces kept inside quotes", "0,\" a \",0,\"\",0,\"\",0,\"\",0\r\n",
                              ScoreData{{{{0, " a "}, {}, {}, {}}}, 0}},
                    ParseCase{"sound flag kept as read", "0,\"\",0,\"\",0,\"\",0,\"\",-7\r\n", ScoreData{{}, -7}}));

struct DamagedCase {
    const char* what = "";
    std::string bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.what; }

class DamagedScoreFileTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedScoreFileTest, IsRejected) { EXPECT_EQ(parseScoreFile(GetParam().bytes), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedScoreFileTest,
    testing::Values(DamagedCase{"empty file", ""}, DamagedCase{"empty line", "\r\n"},
                    DamagedCase{"only eight fields", "0,\"\",0,\"\",0,\"\",0,\"\"\r\n"},
                    // The last field, a number, read once only: not again as a name and a flag.
                    DamagedCase{"only seven fields", "0,\"\",0,\"\",0,\"\",7\r\n"},
                    DamagedCase{"ninth field on the next line", "0,\"\",0,\"\",0,\"\",0,\"\"\r\n0\r\n"},
                    DamagedCase{"empty score", "0,\"\",,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"empty sound flag", "0,\"\",0,\"\",0,\"\",0,\"\",\r\n"},
                    DamagedCase{"score above 16 bits", "40000,\"\",0,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"score below 16 bits", "0,\"\",-32769,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"sound flag above 16 bits", "0,\"\",0,\"\",0,\"\",0,\"\",65536\r\n"},
                    DamagedCase{"letters for a score", "abc,\"\",0,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"letters after a score", "12x,\"\",0,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"two numbers in a field", "1 2,\"\",0,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"name not CP932", "0,\"\x85\x40\",0,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"name cut inside a character", "0,\"\x81\",0,\"\",0,\"\",0,\"\",0\r\n"},
                    DamagedCase{"quote never closed", "0,\"\",0,\"\",0,\"\",0,\"abc,0\r\n"}));

}  // namespace
}  // namespace zzp
