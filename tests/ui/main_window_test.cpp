// SPDX-License-Identifier: MIT

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

#include <array>

#include "core/direction.h"
#include "core/messages.h"
#include "core/steering.h"
#include "tests/ui/platform_fixture.h"
#include "ui/help/help_viewer.h"
#include "ui/windows/play_field_view.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/sprite_view.h"
#include "ui/windows/twips.h"

namespace zzp::test {
namespace {

class MainWindowTest : public PlatformFixture {
protected:
    void SetUp() override { window = &openMainWindow(); }

    QLabel& prompt() { return child<QLabel>(*window, "Label7"); }

    void launchShot() {
        startRoundAndReveal();
        press(Qt::Key_Space);
        ASSERT_EQ(state().shotLive, 1);
    }

    void sendKey(QEvent::Type type, Qt::Key key, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

    // Each platform clock runs exactly when its clock in the model is on, at its interval.
    void expectTimersFollowTheClocks() {
        const std::array<const Clock*, 4> modelClocks{&model().timer1, &model().timer2, &model().timer3,
                                                      &world().title.timer()};
        for (const Clock* clock : modelClocks) {
            EXPECT_EQ(clocks.running(clock->id()), clock->enabled()) << static_cast<int>(clock->id());
            EXPECT_EQ(clocks.interval(clock->id()), clock->interval()) << static_cast<int>(clock->id());
        }
    }

    MainWindow* window = nullptr;
};

TEST_F(MainWindowTest, OpensWithTheFieldBelowTheScoreBandAndThePromptShown) {
    EXPECT_EQ(window->centralWidget()->size(), QSize(583, 451));
    EXPECT_EQ(playField(*window).geometry(), QRect(2, 52, 579, 397));
    EXPECT_EQ(prompt().text().toStdString(), kStartPrompt);
    EXPECT_EQ(prompt().y(), 0);
    EXPECT_EQ(child<QLabel>(*window, "Label4").text().toStdString(), model().timeLabel);
    expectTimersFollowTheClocks();
}

TEST_F(MainWindowTest, ARoundPlayedWithTheKeysMovesTheSpritesWithTheGame) {
    press(Qt::Key_F2);
    EXPECT_EQ(prompt().y(), pixels(kPromptHiddenTop));
    EXPECT_TRUE(clocks.running(ClockId::Timer1));
    startRoundAndReveal();
    EXPECT_TRUE(window->findChild<SpriteView*>(QStringLiteral("Image1(%1)").arg(state().hitIndex))->isVisible());

    press(Qt::Key_Space);
    const SpriteLayer& sprites = fieldSprites(*window);
    const int ball = kPlayerBallPicture;
    EXPECT_TRUE(sprites.shown(ball));
    EXPECT_EQ(sprites.place(ball).topLeft(), QPoint(0, 0));
    EXPECT_EQ(state().shotDir, DownRight);
    press(Qt::Key_Right);
    EXPECT_EQ(state().shotDir, mapDirection(kTurnClockwise, DownRight));

    tick(ClockId::Timer3, 3);
    EXPECT_NE(sprites.place(ball).topLeft(), QPoint(0, 0));
    EXPECT_EQ(sprites.place(ball).topLeft(), pixelPoint(model().playerBall.left, model().playerBall.top));
    expectTimersFollowTheClocks();
}

TEST_F(MainWindowTest, AHeldKeySteersOnceBecauseItsRepeatReleasesAreNotPassedOn) {
    launchShot();
    sendKey(QEvent::KeyPress, Qt::Key_Right, false);
    const auto turned = state().shotDir;
    sendKey(QEvent::KeyRelease, Qt::Key_Right, true);
    sendKey(QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(state().shotDir, turned);
    sendKey(QEvent::KeyRelease, Qt::Key_Right, false);
    sendKey(QEvent::KeyPress, Qt::Key_Right, false);
    EXPECT_EQ(state().shotDir, mapDirection(kTurnClockwise, turned));
}

// On Wayland an open menu has no keyboard focus of its own: its keys come to
// the main window, which hands them on to the menu. They are the menu's
// alone, as on X, where the menu's own window takes them.
TEST_F(MainWindowTest, AKeyForAnOpenMenuIsNotTheGames) {
    launchShot();
    const auto heading = state().shotDir;
    QMenu& game = *window->menuBar()->actions().front()->menu();
    game.popup(window->mapToGlobal(QPoint(0, 0)));
    ASSERT_EQ(QApplication::activePopupWidget(), &game);
    sendKey(QEvent::KeyPress, Qt::Key_Right, false);
    sendKey(QEvent::KeyRelease, Qt::Key_Right, false);
    EXPECT_EQ(state().shotDir, heading);
    game.close();
    press(Qt::Key_Right);
    EXPECT_EQ(state().shotDir, mapDirection(kTurnClockwise, heading));
}

// A lone Alt leaves the bar as it was, so the next keys are the game's.
TEST_F(MainWindowTest, ALoneAltDoesNotArmTheMenuBar) {
    startRoundAndReveal();
    press(Qt::Key_Alt);
    EXPECT_EQ(window->menuBar()->activeAction(), nullptr);
    EXPECT_FALSE(window->menuBar()->hasFocus());
    press(Qt::Key_Space);
    EXPECT_EQ(state().shotLive, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWindowTest, TheMouseOnThePlayersBallSteersIt) {
    struct Case {
        Qt::MouseButton button;
        const DirectionMap& turn;
    };
    const std::array<Case, 3> cases{{
        {Qt::RightButton, kTurnClockwise},
        {Qt::LeftButton, kTurnAnticlockwise},
        {Qt::MiddleButton, kTurnAnticlockwise},
    }};
    launchShot();
    SpriteLayer& sprites = fieldSprites(*window);
    const QRect ball = sprites.place(kPlayerBallPicture);
    for (const Case& c : cases) {
        const auto before = state().shotDir;
        QTest::mouseClick(&sprites, c.button, {}, ball.center());
        EXPECT_EQ(state().shotDir, mapDirection(c.turn, before)) << c.button;
    }
    // The ball answers over its whole square and nowhere else.
    const auto before = state().shotDir;
    QTest::mouseClick(&sprites, Qt::RightButton, {}, ball.bottomRight());
    EXPECT_EQ(state().shotDir, mapDirection(kTurnClockwise, before));
    QTest::mouseClick(&sprites, Qt::RightButton, {}, ball.bottomRight() + QPoint(1, 1));
    EXPECT_EQ(state().shotDir, mapDirection(kTurnClockwise, before));
}

TEST_F(MainWindowTest, TheMenusFollowTheGamesMenuTree) {
    QMenu* current = nullptr;
    for (const MenuEntry& entry : kMenuTree) {
        if (entry.caption == "-") continue;
        const QString name = QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        auto* action = entry.command ? window->findChild<QAction*>(name) : nullptr;
        auto* menu = entry.command ? nullptr : window->findChild<QMenu*>(name);
        ASSERT_TRUE(action != nullptr || menu != nullptr) << entry.name;
        const QString caption = action ? action->text() : menu->title();
        EXPECT_EQ(caption.toStdString(), entry.caption);
        if (entry.depth == 2) {
            EXPECT_TRUE(current->actions().contains(action)) << entry.name;
        }
        if (menu != nullptr && entry.depth == 1) current = menu;
    }
    EXPECT_EQ(window->menuBar()->actions().size(), 3);
}

TEST_F(MainWindowTest, TheMenuCommandsRunAndTheSoundMarksMove) {
    window->action(MenuCommand::Start).trigger();
    EXPECT_TRUE(clocks.running(ClockId::Timer1));
    EXPECT_EQ(prompt().y(), pixels(kPromptHiddenTop));

    QAction& on = window->action(MenuCommand::SoundOn);
    QAction& off = window->action(MenuCommand::SoundOff);
    EXPECT_TRUE(on.isChecked());
    EXPECT_FALSE(off.isChecked());
    off.trigger();
    EXPECT_FALSE(on.isChecked());
    EXPECT_TRUE(off.isChecked());
    EXPECT_EQ(fakes.stored.soundOff, 1);
    off.trigger();
    EXPECT_TRUE(off.isChecked());
    on.trigger();
    EXPECT_TRUE(on.isChecked());
    EXPECT_FALSE(off.isChecked());
    EXPECT_EQ(fakes.stored.soundOff, 0);

    window->action(MenuCommand::Clear).trigger();
    EXPECT_FALSE(clocks.running(ClockId::Timer1));
    EXPECT_EQ(state().gameStarted, 0);
    expectTimersFollowTheClocks();
}

TEST_F(MainWindowTest, F1OpensTheMainWindowsHelpTopicAfterTheGameHeardIt) {
    press(Qt::Key_F1);
    ASSERT_TRUE(help.engine().isOpen());
    EXPECT_EQ(help.engine().viewer()->currentTopic(), 3);
    EXPECT_EQ(prompt().y(), pixels(kPromptHiddenTop));
    window->action(MenuCommand::HelpContents).trigger();
    EXPECT_TRUE(help.engine().viewer()->showsContents());
}

struct CloseWay {
    const char* name;
    void (*close)(MainWindow&);
};

class ExitTest : public MainWindowTest, public testing::WithParamInterface<CloseWay> {};

TEST_P(ExitTest, ClosingTheMainWindowRunsTheExitSequenceAndEndsTheProgram) {
    press(Qt::Key_F1);
    QSignalSpy ended(&platform, &QtPlatform::programEnded);
    GetParam().close(*window);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(fakes.cues.back(), "ok.wav");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(help.engine().isOpen());
    for (std::size_t i = 0; i < kClocks; ++i) EXPECT_FALSE(clocks.running(ClockId(i)));
}

INSTANTIATE_TEST_SUITE_P(ByFrameOrMenu, ExitTest,
                         testing::Values(CloseWay{"Frame", [](MainWindow& w) { w.close(); }},
                                         CloseWay{"End", [](MainWindow& w) { w.action(MenuCommand::End).trigger(); }}),
                         [](const testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zzp::test
