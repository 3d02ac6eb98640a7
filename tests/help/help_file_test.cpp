// SPDX-License-Identifier: MIT

#include "ui/help/help_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string_view>

namespace zzp {
namespace {

const QString kShippedFile = QStringLiteral(ZZP_ASSETS_DIR "/z_pom.HLP");

HelpFile parseText(std::string_view text) {
    return HelpFile::parse(QByteArrayView(text.data(), qsizetype(text.size())), QStringLiteral("test.HLP"));
}

TEST(HelpFileTest, ShippedFileHasTheFiveTopicsInOrder) {
    const HelpFile file = HelpFile::load(kShippedFile);
    ASSERT_TRUE(file.ok()) << file.errorText().toStdString();
    constexpr std::array<std::string_view, 5> kTitles{"ゲームの概要", "操作方法", "ルール", "得点表", "メニュー"};
    const std::vector<HelpContentsEntry> contents = file.contents();
    ASSERT_EQ(contents.size(), kTitles.size());
    for (std::size_t i = 0; i < kTitles.size(); ++i) {
        EXPECT_EQ(contents[i].topic, int(i) + 1);
        EXPECT_EQ(contents[i].title.toStdString(), kTitles[i]);
    }
}

TEST(HelpFileTest, ShippedTopicThreeIsTheRules) {
    const HelpFile file = HelpFile::load(kShippedFile);
    const HelpTopic* rules = file.topic(3);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->title, QStringLiteral("ルール"));
    const QString body = rules->paragraphs.join(u'\n');
    for (const char* fact : {"250", "20", "2 個、3 個、4 個、5 個", "合計", "ゲームオーバー"}) {
        EXPECT_TRUE(body.contains(QString::fromUtf8(fact))) << fact;
    }
}

TEST(HelpFileTest, ParagraphsKeepTheirLinesAndIndents) {
    const HelpFile file = parseText(
        "\xEF\xBB\xBF; a comment before the first topic\r\n"
        "\r\n"
        "#  7   Keys  \r\n"
        "F2\r\n"
        "  starts a stage   \r\n"
        "; comments never end a paragraph\r\n"
        "F3\r\n"
        "\r\n"
        "\r\n"
        "Second paragraph.\r\n"
        "# 2 Empty\r\n");
    ASSERT_TRUE(file.ok()) << file.errorText().toStdString();
    ASSERT_EQ(file.topics().size(), 2u);
    const HelpTopic& keys = file.topics()[0];
    EXPECT_EQ(keys.number, 7);
    EXPECT_EQ(keys.title, QStringLiteral("Keys"));
    EXPECT_EQ(keys.paragraphs, QStringList({"F2\n  starts a stage\nF3", "Second paragraph."}));
    EXPECT_TRUE(file.topics()[1].paragraphs.isEmpty());
    EXPECT_EQ(file.topic(2), &file.topics()[1]);
    EXPECT_EQ(file.topic(3), nullptr);
}

struct MalformedCase {
    const char* name;
    std::string_view text;
    HelpFault fault;
    int line;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedHelpTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedHelpTest, ReportsTheFaultAndItsLine) {
    const HelpFile file = parseText(GetParam().text);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.fault(), GetParam().fault);
    EXPECT_EQ(file.faultLine(), GetParam().line);
    EXPECT_TRUE(file.topics().empty());
    EXPECT_TRUE(file.errorText().startsWith(QStringLiteral("ヘルプファイル test.HLP ")))
        << file.errorText().toStdString();
}

constexpr MalformedCase kMalformedCases[] = {
    {"Empty", "", HelpFault::NoTopics, 0},
    {"OnlyComments", "; nothing\n\n; here\n", HelpFault::NoTopics, 0},
    {"TextBeforeFirstTopic", "\nhello\n# 1 A\n", HelpFault::TextBeforeTopic, 2},
    {"HeadingWithoutNumber", "# Title\n", HelpFault::BadHeading, 1},
    {"HeadingWithoutTitle", "# 1\nbody\n", HelpFault::BadHeading, 1},
    {"HeadingNumberZero", "# 0 Zero\n", HelpFault::BadHeading, 1},
    {"HeadingNumberLeadingZero", "# 01 A\n", HelpFault::BadHeading, 1},
    {"HeadingNumberNegative", "# -1 A\n", HelpFault::BadHeading, 1},
    {"HeadingNumberTooLong", "# 12345678901 A\n", HelpFault::BadHeading, 1},
    {"HeadingNumberGluedToTitle", "# 1A\n", HelpFault::BadHeading, 1},
    {"BadHeadingAfterGoodTopic", "# 1 A\ntext\n\n#\n", HelpFault::BadHeading, 4},
    {"DuplicateTopic", "# 1 A\n\n# 1 B\n", HelpFault::DuplicateTopic, 3},
    {"NotUtf8", "# 1 A\n\xFF\xFE\n", HelpFault::BadEncoding, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedHelpTest, testing::ValuesIn(kMalformedCases),
                         [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(HelpFileTest, LineFaultsNameTheLine) {
    EXPECT_EQ(parseText("# 1 A\n\n# 1 B\n").errorText(),
              QStringLiteral("ヘルプファイル test.HLP の 3 行目: このトピック番号はすでに使われています。"));
}

TEST(HelpFileTest, MissingFileIsReportedInJapanese) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const HelpFile file = HelpFile::load(dir.filePath(QStringLiteral("z_pom.HLP")));
    EXPECT_EQ(file.fault(), HelpFault::Missing);
    EXPECT_EQ(file.errorText(), QStringLiteral("ヘルプファイル z_pom.HLP が見つかりません。"));
    EXPECT_TRUE(file.contents().empty());
}

TEST(HelpFileTest, DirectoryInPlaceOfTheFileIsUnreadable) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("z_pom.HLP")));
    const HelpFile file = HelpFile::load(dir.filePath(QStringLiteral("z_pom.HLP")));
    EXPECT_EQ(file.fault(), HelpFault::Unreadable);
    EXPECT_EQ(file.errorText(), QStringLiteral("ヘルプファイル z_pom.HLP を読み込めません。"));
}

}  // namespace
}  // namespace zzp
