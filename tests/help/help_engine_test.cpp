// SPDX-License-Identifier: MIT

#include "ui/help/help_engine.h"

#include "ui/help/help_viewer.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace zzp {
namespace {

const QString kShippedFile = QStringLiteral(ZZP_ASSETS_DIR "/z_pom.HLP");

class HelpEngineTest : public testing::Test {
protected:
    QListWidget& contentsList() { return child<QListWidget>("contentsList"); }

    template <typename Widget>
    Widget& child(const char* name) {
        auto* found = engine.viewer()->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    QString writeHelp(const char* text) {
        const QString path = dir.filePath(QStringLiteral("z_pom.HLP"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_GT(file.write(text), 0);
        return path;
    }

    QTemporaryDir dir;
    HelpEngine engine;
};

TEST_F(HelpEngineTest, ShowTopicOpensTheViewerOnThatTopic) {
    engine.showTopic(kShippedFile, 3);
    ASSERT_TRUE(engine.isOpen());
    EXPECT_EQ(engine.viewer()->windowTitle(), QStringLiteral("Zing!Zing!Pom ヘルプ"));
    EXPECT_EQ(engine.viewer()->currentTopic(), 3);
    const QString shown = child<QTextBrowser>("topicView").toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ルール"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("250")));
}

TEST_F(HelpEngineTest, UnknownTopicShowsTheContents) {
    engine.showTopic(kShippedFile, 42);
    ASSERT_TRUE(engine.isOpen());
    EXPECT_TRUE(engine.viewer()->showsContents());
    EXPECT_EQ(engine.viewer()->currentTopic(), std::nullopt);
}

TEST_F(HelpEngineTest, ShowContentsListsEveryTopic) {
    engine.showContents(kShippedFile);
    ASSERT_TRUE(engine.isOpen());
    EXPECT_TRUE(engine.viewer()->showsContents());
    const QStringList expected{"ゲームの概要", "操作方法", "ルール", "得点表", "メニュー"};
    QStringList listed;
    for (int row = 0; row < contentsList().count(); ++row) {
        listed.append(contentsList().item(row)->text());
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(HelpEngineTest, ClickingAnEntryOpensItsTopicAndBackReturnsToContents) {
    engine.showContents(kShippedFile);
    QListWidget& list = contentsList();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(engine.viewer()->currentTopic(), 2);
    QTest::mouseClick(&child<QPushButton>("backButton"), Qt::LeftButton);
    EXPECT_TRUE(engine.viewer()->showsContents());
}

TEST_F(HelpEngineTest, AskingAgainReusesTheOpenWindow) {
    engine.showContents(kShippedFile);
    const HelpViewer* first = engine.viewer();
    engine.showTopic(kShippedFile, 5);
    EXPECT_EQ(engine.viewer(), first);
    EXPECT_TRUE(engine.isOpen());
    EXPECT_EQ(engine.viewer()->currentTopic(), 5);
}

TEST_F(HelpEngineTest, QuitClosesTheViewer) {
    engine.showTopic(kShippedFile, 3);
    engine.quit();
    EXPECT_FALSE(engine.isOpen());
    EXPECT_FALSE(engine.viewer()->isVisible());
}

TEST_F(HelpEngineTest, QuitWithoutViewerIsHarmless) {
    engine.quit();
    engine.quit();
    EXPECT_FALSE(engine.isOpen());
    EXPECT_EQ(engine.viewer(), nullptr);
}

TEST_F(HelpEngineTest, MissingFileShowsAJapaneseErrorInTheViewer) {
    engine.showTopic(dir.filePath(QStringLiteral("z_pom.HLP")), 3);
    ASSERT_TRUE(engine.isOpen());
    EXPECT_TRUE(engine.viewer()->showsError());
    EXPECT_EQ(engine.viewer()->currentTopic(), std::nullopt);
    EXPECT_EQ(child<QLabel>("errorText").text(), QStringLiteral("ヘルプファイル z_pom.HLP が見つかりません。"));
    EXPECT_EQ(contentsList().count(), 0);
}

TEST_F(HelpEngineTest, EveryRequestReadsTheFileAfresh) {
    const QString path = writeHelp("# 1 Old\n");
    engine.showContents(path);
    writeHelp("# 1 New\n\n# 2 Added\n");
    engine.showContents(path);
    ASSERT_EQ(contentsList().count(), 2);
    EXPECT_EQ(contentsList().item(0)->text(), QStringLiteral("New"));
    QFile::remove(path);
    engine.showTopic(path, 1);
    EXPECT_TRUE(engine.viewer()->showsError());
}

}  // namespace
}  // namespace zzp
