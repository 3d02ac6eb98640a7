// SPDX-License-Identifier: MIT

// Every pixel of the windows at a few fixed moments of the game. Drawing may
// be made cheaper, but what the player sees must not change. The test runs at
// device pixel ratio 1 and, with QT_SCALE_FACTOR=2, at 2.
//
// What the game draws itself (the surfaces, the sprites, the lamps) is kept
// as pictures beside this test, taken with every text in clear ink. A picture
// of glyphs would hold for one FreeType, HarfBuzz and Qt only, so the texts
// are kept as words: each text's words, box, alignment and ink are kept in
// the picture's own text, and each is drawn now, by the toolkit, over the
// picture where the window shows it, never cut at its own box and hidden
// only by what lies above it. The window must show that, pixel for pixel.
//
// Under X11 (QT_QPA_PLATFORM=xcb, run by on_private_x.sh) the frames are read
// back from the X server, where the pictures are drawn by the server itself,
// against the same pictures.
//
// After a change meant to be seen, ZZP_WRITE_FRAMES=1 makes the test write
// the pictures anew instead of comparing.

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "tests/ui/platform_fixture.h"
#include "ui/windows/play_field_view.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/twips.h"

namespace zzp::test {
namespace {

const QString kFrames = QStringLiteral(ZZP_FRAMES_DIR);
// The key of the kept texts in a picture's text chunks.
const QString kTextsKey = QStringLiteral("texts");

QString lineBreak() { return QString::fromUtf8(kCrLf.data(), static_cast<qsizetype>(kCrLf.size())); }

// A label that shows a text, not a picture.
const QLabel* textLabel(const QWidget& widget) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label != nullptr && label->pixmap().isNull() ? label : nullptr;
}

QColor ink(const QWidget& widget) { return widget.palette().color(widget.foregroundRole()); }

// Calls `visit` with each shown widget of the tree in the order they are
// painted, each with its place in the root's pixels and the part of the root
// its surfaces let it show in.
void inPaintOrder(QWidget& widget, QPoint at, QRect within,
                  const std::function<void(QWidget&, QRect box, QRect within)>& visit) {
    const QRect box(at, widget.size());
    visit(widget, box, within);
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && child->isVisibleTo(&widget) && !child->isWindow()) {
            inPaintOrder(*child, at + child->pos(), within & box, visit);
        }
    }
}

void inPaintOrder(QWidget& root, const std::function<void(QWidget&, QRect box, QRect within)>& visit) {
    inPaintOrder(root, QPoint(0, 0), root.rect(), visit);
}

// Every text of the tree, as words and places that no font changes.
QString describeTexts(QWidget& root) {
    QStringList lines;
    inPaintOrder(root, [&](QWidget& widget, QRect box, QRect) {
        const QString head = QStringLiteral("%1 %2 ").arg(widget.objectName(), ink(widget).name(QColor::HexArgb));
        if (const QLabel* label = textLabel(widget)) {
            lines << head + QStringLiteral("box %1,%2 %3x%4 align %5: %6")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(int(label->alignment()))
                                .arg(label->text());
        } else if (const auto* field = qobject_cast<const PlayFieldView*>(&widget)) {
            for (const PrintedText& text : field->printed()) {
                lines << head +
                             QStringLiteral("at %1,%2 twips: %3")
                                 .arg(text.x)
                                 .arg(text.y)
                                 .arg(QString::fromStdString(text.text).replace(lineBreak(), QStringLiteral("\\r\\n")));
            }
        }
    });
    return lines.join(QLatin1Char('\n'));
}

// Every text of the tree in clear ink while it lives, so that only what the
// game draws itself shows.
class ClearInk {
public:
    explicit ClearInk(QWidget& root) {
        inPaintOrder(root, [&](QWidget& widget, QRect, QRect) {
            if (textLabel(widget) == nullptr && qobject_cast<PlayFieldView*>(&widget) == nullptr) return;
            kept_.emplace_back(&widget, widget.palette());
            QPalette clear = widget.palette();
            clear.setColor(widget.foregroundRole(), Qt::transparent);
            widget.setPalette(clear);
        });
    }
    ~ClearInk() {
        for (auto& [widget, palette] : kept_) widget->setPalette(palette);
    }
    ClearInk(const ClearInk&) = delete;
    ClearInk& operator=(const ClearInk&) = delete;

private:
    std::vector<std::pair<QWidget*, QPalette>> kept_;
};

// Each printed text as the field lays it out: its first line at its cursor,
// each line break starting the next line at the field's left edge, one line
// lower.
void drawPrinted(QPainter& painter, const PlayFieldView& field, QPoint origin) {
    const qreal lineSpacing = QFontMetricsF(field.font()).lineSpacing();
    for (const PrintedText& text : field.printed()) {
        QPointF at = QPointF(origin) + QPointF(text.x / kTwipsPerPixel, text.y / kTwipsPerPixel);
        for (const QString& line : QString::fromStdString(text.text).split(lineBreak())) {
            painter.drawText(QRectF(at, QSizeF(field.width(), lineSpacing)),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
            at = QPointF(origin.x(), at.y() + lineSpacing);
        }
    }
}

// The bare picture where the layer's pictures are opaque, and clear elsewhere.
QImage opaqueWhere(SpriteLayer& layer, QPoint at, const QImage& bare) {
    QImage pictures(bare.size(), QImage::Format_ARGB32_Premultiplied);
    pictures.setDevicePixelRatio(bare.devicePixelRatio());
    pictures.fill(Qt::transparent);
    layer.render(&pictures, at, QRegion(), QWidget::DrawChildren);
    QImage cover(bare.size(), QImage::Format_ARGB32_Premultiplied);
    cover.setDevicePixelRatio(bare.devicePixelRatio());
    for (int y = 0; y < cover.height(); ++y) {
        for (int x = 0; x < cover.width(); ++x) {
            cover.setPixel(x, y, qAlpha(pictures.pixel(x, y)) != 0 ? bare.pixel(x, y) : 0);
        }
    }
    return cover;
}

// The kept picture with the tree's texts drawn over it by the toolkit, in
// the order the tree paints: a surface that fills its background covers the
// texts beneath it, a picture covers them where it is opaque, and a text is
// cut by the surfaces it lies on, never where its line leaves its own box.
QImage withTexts(QWidget& root, const QImage& bare) {
    QImage drawn = bare.copy();
    QPainter painter(&drawn);
    const auto uncover = [&](const QRect& area, const QImage& from) {
        painter.save();
        painter.setClipRect(area);
        painter.drawImage(QPoint(0, 0), from);
        painter.restore();
    };
    inPaintOrder(root, [&](QWidget& widget, QRect box, QRect within) {
        if (widget.autoFillBackground()) uncover(box & within, bare);
        painter.save();
        painter.setPen(ink(widget));
        painter.setFont(widget.font());
        if (const QLabel* label = textLabel(widget)) {
            // Ink that strays out of the laid-out line (a glyph above the
            // font's ascent, or left of its origin) is cut at the box as in
            // any label; the line itself never is.
            const int flags = int(label->alignment()) | Qt::TextDontClip;
            const QRect line = painter.boundingRect(box, flags, label->text());
            painter.setClipRegion(QRegion(within) & (QRegion(box) | QRegion(line)));
            painter.drawText(box, flags, label->text());
        } else if (const auto* field = qobject_cast<const PlayFieldView*>(&widget)) {
            painter.setClipRect(box & within);
            drawPrinted(painter, *field, box.topLeft());
        } else if (auto* layer = qobject_cast<SpriteLayer*>(&widget)) {
            uncover(box & within, opaqueWhere(*layer, box.topLeft(), bare));
        }
        painter.restore();
    });
    return drawn;
}

class FramePixelsTest : public PlatformFixture {
protected:
    // The scoreboard shows names in both scripts and scores of every width.
    void SetUp() override { fakes.stored.table = {{{1200, "たろう"}, {315, "Hanako"}, {40, "ｼﾞﾛｳ ⅡⅢ"}, {5, "x"}}}; }

    // The score band and the field, under the menu bar.
    QWidget& mainArea() { return *shownWindow<MainWindow>()->centralWidget(); }
    QWidget& titleArea() { return *shownWindow<TitleWindow>(); }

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
        const QString shown = QStringLiteral("%1 at ratio %2").arg(QLatin1String(name)).arg(ratio);
        if (qEnvironmentVariableIsSet("ZZP_WRITE_FRAMES")) {
            ASSERT_FALSE(onX()) << "the pictures are made by the toolkit's own painting";
            const QString texts = describeTexts(widget);
            const ClearInk clear(widget);
            QImage bare = frame(widget);
            bare.setText(kTextsKey, texts);
            ASSERT_TRUE(bare.save(file)) << file.toStdString();
            return;
        }
        QImage kept(file);
        ASSERT_FALSE(kept.isNull()) << "no picture " << file.toStdString();
        EXPECT_EQ(describeTexts(widget).toStdString(), kept.text(kTextsKey).toStdString()) << shown.toStdString();
        QImage bare = kept.convertToFormat(QImage::Format_RGB32);
        bare.setDevicePixelRatio(ratio);
        {
            const ClearInk clear(widget);
            expectShows(widget, bare, shown + QStringLiteral(" without its texts"));
        }
        expectShows(widget, withTexts(widget, bare), shown);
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
        QPoint first;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                if (shown.pixel(x, y) == kept.pixel(x, y)) continue;
                if (differing++ == 0) first = QPoint(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << name.toStdString() << ", the first at device pixel " << first.x() << ',' << first.y()
                                << ": " << QColor(shown.pixel(first)).name().toStdString() << " shown, "
                                << QColor(kept.pixel(first)).name().toStdString() << " expected";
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
