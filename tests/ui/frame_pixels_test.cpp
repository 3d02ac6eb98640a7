// SPDX-License-Identifier: MIT

// Every pixel of the windows at a few fixed moments of the game, against
// pictures kept beside this test. Drawing may be made cheaper, but what the
// player sees must not change. The test runs at device pixel ratio 1 and, with
// QT_SCALE_FACTOR=2, at 2, against pictures of their own.
//
// Under X11 (QT_QPA_PLATFORM=xcb, run by on_private_x.sh) the frames are read
// back from the X server, where the pictures are drawn by the server itself,
// against the same pictures.
//
// After a change meant to be seen, ZZP_WRITE_FRAMES=1 makes the test write
// the pictures anew instead of comparing.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <functional>

#include "tests/ui/platform_fixture.h"

namespace zzp::test {
namespace {

const QString kFrames = QStringLiteral(ZZP_FRAMES_DIR);

class FramePixelsTest : public PlatformFixture {
protected:
    // The scoreboard shows names in both scripts and scores of every width.
    void SetUp() override { fakes.stored.table = {{{1200, "たろう"}, {315, "Hanako"}, {40, "ｼﾞﾛｳ ⅡⅢ"}, {5, "x"}}}; }

    // The score band and the field, under the menu bar.
    QWidget& mainArea() { return *platform.mainWindow()->centralWidget(); }
    QWidget& titleArea() { return *platform.titleWindow(); }

    static bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    static QImage frame(QWidget& widget) {
        return (onX() ? onScreen(widget) : widget.grab()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // What the X server shows of the widget.
    static QPixmap onScreen(QWidget& widget) {
        QWidget& window = *widget.window();
        const QPoint at = widget.mapTo(&window, QPoint(0, 0));
        return window.screen()->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height());
    }

    // Ticks the player's ball until its shot has ended, as a lost round does.
    void playShotOut() {
        for (int i = 0; i < kLongestShot && state().shotLive == 1; ++i) tick(ClockId::Timer3);
        ASSERT_EQ(state().shotLive, 0);
    }

    void expectFrame(QWidget& widget, const char* name) {
        const qreal ratio = widget.devicePixelRatioF();
        const QString file = QStringLiteral("%1/%2@%3x.png").arg(kFrames, QLatin1String(name)).arg(ratio);
        if (qEnvironmentVariableIsSet("ZZP_WRITE_FRAMES")) {
            ASSERT_FALSE(onX()) << "the pictures are made by the toolkit's own painting";
            ASSERT_TRUE(frame(widget).save(file)) << file.toStdString();
            return;
        }
        QImage kept(file);
        ASSERT_FALSE(kept.isNull()) << "no picture " << file.toStdString();
        expectShows(widget, kept.convertToFormat(QImage::Format_RGB32),
                    QStringLiteral("%1 at ratio %2").arg(QLatin1String(name)).arg(ratio));
    }

    static void expectShows(QWidget& widget, const QImage& kept, const QString& name) {
        QImage shown = frame(widget);
        // The server shows a change once the toolkit has repainted what lies
        // beneath the pictures, a turn of its event loop or two later.
        if (onX()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.window()->windowHandle()));
            Q_UNUSED(QTest::qWaitFor([&] { return (shown = frame(widget)) == kept; }));
        }
        ASSERT_EQ(shown.size(), kept.size()) << name.toStdString();
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) differing += shown.pixel(x, y) != kept.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << name.toStdString();
    }

    static constexpr int kLongestShot = 400;
};

TEST_F(FramePixelsTest, TitleWindowAtStartAndAfterTheBallsMoved) {
    platform.start();
    expectFrame(titleArea(), "title-start");
    tick(ClockId::TitleTimer1, 23);
    expectFrame(titleArea(), "title-moved");
}

TEST_F(FramePixelsTest, MainWindowAtTheStartPrompt) {
    openMainWindow();
    expectFrame(mainArea(), "main-prompt");
}

TEST_F(FramePixelsTest, MainWindowWithAShotInFlight) {
    openMainWindow();
    startRoundAndReveal();
    press(Qt::Key_Space);
    tick(ClockId::Timer2, 7);
    tick(ClockId::Timer1, 3);
    tick(ClockId::Timer3, 4);
    expectFrame(mainArea(), "main-shot");
}

TEST_F(FramePixelsTest, MainWindowWithTheRoundEndPrinted) {
    openMainWindow();
    startRoundAndReveal();
    press(Qt::Key_Space);
    playShotOut();
    ASSERT_FALSE(model().field.printed().empty());
    expectFrame(mainArea(), "main-round-end");
}

// Where no kept picture shows the moment, what the server shows against what
// the toolkit paints: the round's message cleared again repaints only where
// it lay, which must leave nothing of it on the server's backdrop.
TEST_F(FramePixelsTest, OnXTheClearedMessageLeavesNothingBehind) {
    if (!onX()) GTEST_SKIP() << "only on X11 does the server draw the pictures";
    openMainWindow();
    startRoundAndReveal();
    press(Qt::Key_Space);
    playShotOut();
    ASSERT_FALSE(model().field.printed().empty());
    expectShows(mainArea(), mainArea().grab().toImage().convertToFormat(QImage::Format_RGB32),
                QStringLiteral("printed"));
    press(Qt::Key_F3);
    ASSERT_TRUE(model().field.printed().empty());
    expectShows(mainArea(), mainArea().grab().toImage().convertToFormat(QImage::Format_RGB32),
                QStringLiteral("cleared"));
}

// Clear while a shot flies takes the player's ball off the field, which the
// server draws, and puts out the lamp, resets the time left and brings the
// prompt back, which the toolkit paints, all in the same turn: each change
// must reach the screen.
TEST_F(FramePixelsTest, OnXClearDuringAShotShowsEveryChange) {
    if (!onX()) GTEST_SKIP() << "only on X11 does the server draw the pictures";
    openMainWindow();
    startRoundAndReveal();
    press(Qt::Key_Space);
    tick(ClockId::Timer2, 3);
    tick(ClockId::Timer3, 2);
    press(Qt::Key_F3);
    expectShows(mainArea(), mainArea().grab().toImage().convertToFormat(QImage::Format_RGB32),
                QStringLiteral("cleared during a shot"));
}

}  // namespace
}  // namespace zzp::test
