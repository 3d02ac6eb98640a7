// SPDX-License-Identifier: MIT

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>
#include <string>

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

// A name as it comes into the box: typed key by key or pasted whole, at a
// cursor in a text already there.
struct NameInput {
    const char* name;
    bool pasted;
    QString before;
    int cursor;
    QString input;
    // What the box then shows, which is what OK saves, and where its cursor is.
    QString shown;
    int cursorAfter;
};

std::ostream& operator<<(std::ostream& out, const NameInput& input) { return out << input.name; }

// Key by key as a keyboard gives them, each key with its character.
void type(QWidget& box, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class NameInputTest : public EntryWindowTest, public testing::WithParamInterface<NameInput> {};

TEST_P(NameInputTest, TheBoxRefusesWhatTheFileCannotHoldSoTheNameSavedIsTheNameShown) {
    const NameInput& in = GetParam();
    QLineEdit& box = nameBox(*entry);
    type(box, in.before);
    box.setCursorPosition(in.cursor);
    if (in.pasted) {
        QGuiApplication::clipboard()->setText(in.input);
        box.paste();
    } else {
        type(box, in.input);
    }
    const std::string shown = in.shown.toStdString();
    EXPECT_EQ(box.text().toStdString(), shown);
    EXPECT_EQ(box.cursorPosition(), in.cursorAfter);

    QTest::mouseClick(&okButton(*entry), Qt::LeftButton);
    EXPECT_EQ(fakes.stored.table[0].name, shown);
    EXPECT_EQ(child<QLabel>(*window, "Label6(0)").text().toStdString(), shown);
}

const QString kThirtyTwoA = QString(32, QChar(u'あ'));

INSTANTIATE_TEST_SUITE_P(
    Names, NameInputTest,
    testing::Values(
        NameInput{"TypedLatinWithDiaeresis",
                  false,
                  {},
                  0,
                  QStringLiteral("Zoë テスト太郎"),
                  QStringLiteral("Zo テスト太郎"),
                  8},
        NameInput{"PastedLatinWithDiaeresis",
                  true,
                  {},
                  0,
                  QStringLiteral("Zoë テスト太郎"),
                  QStringLiteral("Zo テスト太郎"),
                  8},
        NameInput{"TypedQuotes", false, {}, 0, QStringLiteral("say \"hi\""), QStringLiteral("say hi"), 6},
        // Kept in the form the file gives back.
        NameInput{"PastedOtherForms", true, {}, 0, QStringLiteral("〜①髙¥"), QStringLiteral("～①髙\\"), 4},
        NameInput{"PastedEmojiAndControl", true, {}, 0, QStringLiteral("a😀b\u0085c\td"), QStringLiteral("abcd"), 4},
        NameInput{
            "PastedLoneSurrogate", true, {}, 0, QStringLiteral("a") + QChar(0xD800) + u'b', QStringLiteral("ab"), 2},
        NameInput{"PastedInTheMiddle", true, QStringLiteral("AB"), 1, QStringLiteral("xëy"), QStringLiteral("AxyB"), 3},
        NameInput{"PastedTooLong", true, {}, 0, kThirtyTwoA + QStringLiteral("あいう"), kThirtyTwoA, 32}),
    [](const testing::TestParamInfo<NameInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zzp::test
