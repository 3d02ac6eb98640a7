// SPDX-License-Identifier: MIT

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/ui/platform_fixture.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/play_field_view.h"

namespace zzp::test {
namespace {

constexpr std::int32_t kQualifyingTotal = 120;

// A game lost on the countdown with a total that beats the whole table.
class EntryWindowTest : public PlatformFixture {
protected:
    void SetUp() override {
        window = &openMainWindow();
        startRoundAndReveal();
        platform.game().mutableWorld().state.totalScore = kQualifyingTotal;
        platform.game().mutableWorld().state.timeLeft = 1;
        tick(ClockId::Timer2);
        entry = shownWindow<EntryWindow>();
        ASSERT_NE(entry, nullptr);
        savesBefore = fakes.saves;
    }

    MainWindow* window = nullptr;
    EntryWindow* entry = nullptr;
    int savesBefore = 0;
};

TEST_F(EntryWindowTest, OpensEmptyWithTheNameBoxFocusedAfterTheLostMessageIsPrinted) {
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Zing!Zing!Pom 高得点者登録"));
    EXPECT_TRUE(nameBox(*entry).text().isEmpty());
    EXPECT_EQ(entry->focusWidget(), &nameBox(*entry));
    EXPECT_FALSE(model().field.printed().empty());
    EXPECT_EQ(playField(*window).printed(), model().field.printed());
}

TEST_F(EntryWindowTest, EnterDoesNotPressOkAndOkEntersTheTypedName) {
    QTest::keyClicks(&nameBox(*entry), QStringLiteral("<b>Ace</b>"));
    QTest::keyClick(&nameBox(*entry), Qt::Key_Return);
    EXPECT_EQ(shownWindow<EntryWindow>(), entry);
    EXPECT_EQ(fakes.saves, savesBefore);

    QTest::mouseClick(&okButton(*entry), Qt::LeftButton);
    EXPECT_EQ(shownWindow<EntryWindow>(), nullptr);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(fakes.stored.table[0], (ScoreEntry{kQualifyingTotal, "<b>Ace</b>"}));
    // The scoreboard shows the name as typed, not as markup.
    const QLabel& name = child<QLabel>(*window, "Label6(0)");
    EXPECT_EQ(name.text(), QStringLiteral("<b>Ace</b>"));
    EXPECT_EQ(name.textFormat(), Qt::PlainText);
}

TEST_F(EntryWindowTest, TheCloseBoxEntersNothing) {
    entry->close();
    EXPECT_EQ(shownWindow<EntryWindow>(), nullptr);
    EXPECT_EQ(fakes.saves, savesBefore);
    EXPECT_EQ(world().globals.scores[0].score, 0);
}

}  // namespace
}  // namespace zzp::test
