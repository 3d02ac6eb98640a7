// SPDX-License-Identifier: MIT

// Every pixel of the windows at a few fixed moments of the game, against
// pictures kept beside this test. Drawing may be made cheaper, but what the
// player sees must not change. The test runs at device pixel ratio 1 and, with
// QT_SCALE_FACTOR=2, at 2, against pictures of their own.
//
// After a change meant to be seen, ZZP_WRITE_FRAMES=1 makes the test write
// the pictures anew instead of comparing.

#include <QImage>
#include <QPixmap>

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
    QImage mainFrame() { return frame(*platform.mainWindow()->centralWidget()); }
    QImage titleFrame() { return frame(*platform.titleWindow()); }

    static QImage frame(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Ticks the player's ball until its shot has ended, as a lost round does.
    void playShotOut() {
        for (int i = 0; i < kLongestShot && state().shotLive == 1; ++i) tick(ClockId::Timer3);
        ASSERT_EQ(state().shotLive, 0);
    }

    void expectFrame(const QImage& shown, const char* name) {
        const qreal ratio = shown.devicePixelRatio();
        const QString file = QStringLiteral("%1/%2@%3x.png").arg(kFrames, QLatin1String(name)).arg(ratio);
        if (qEnvironmentVariableIsSet("ZZP_WRITE_FRAMES")) {
            ASSERT_TRUE(shown.save(file)) << file.toStdString();
            return;
        }
        QImage kept(file);
        ASSERT_FALSE(kept.isNull()) << "no picture " << file.toStdString();
        kept = kept.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), kept.size()) << name;
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) differing += shown.pixel(x, y) != kept.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << name << " at ratio " << ratio;
    }

    static constexpr int kLongestShot = 400;
};

TEST_F(FramePixelsTest, TitleWindowAtStartAndAfterTheBallsMoved) {
    platform.start();
    expectFrame(titleFrame(), "title-start");
    tick(ClockId::TitleTimer1, 23);
    expectFrame(titleFrame(), "title-moved");
}

TEST_F(FramePixelsTest, MainWindowAtTheStartPrompt) {
    openMainWindow();
    expectFrame(mainFrame(), "main-prompt");
}

TEST_F(FramePixelsTest, MainWindowWithAShotInFlight) {
    openMainWindow();
    startRoundAndReveal();
    press(Qt::Key_Space);
    tick(ClockId::Timer2, 7);
    tick(ClockId::Timer1, 3);
    tick(ClockId::Timer3, 4);
    expectFrame(mainFrame(), "main-shot");
}

TEST_F(FramePixelsTest, MainWindowWithTheRoundEndPrinted) {
    openMainWindow();
    startRoundAndReveal();
    press(Qt::Key_Space);
    playShotOut();
    ASSERT_FALSE(model().field.printed().empty());
    expectFrame(mainFrame(), "main-round-end");
}

}  // namespace
}  // namespace zzp::test
