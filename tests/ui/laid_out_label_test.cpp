// SPDX-License-Identifier: MIT

// A label that keeps its line laid out draws every pixel as QLabel draws the
// same text, across a change of text or of font, at either device pixel ratio.

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/windows/game_font.h"
#include "ui/windows/laid_out_label.h"
#include "ui/windows/surface_colours.h"

namespace zzp::test {
namespace {

constexpr QSize kRoom(115, 19);
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;

struct Shown {
    const char* name;
    const char* text;
    Qt::Alignment alignment;
};

void PrintTo(const Shown& shown, std::ostream* out) { *out << shown.name; }

QImage frame(QWidget& label) { return label.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int differingPixels(const QImage& drawn, const QImage& expected) {
    if (drawn.size() != expected.size()) return drawn.width() * drawn.height();
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

class LaidOutLabelTest : public testing::TestWithParam<Shown> {
protected:
    void SetUp() override {
        for (QLabel* label : {&plain, static_cast<QLabel*>(&kept)}) {
            label->setTextFormat(Qt::PlainText);
            label->resize(kRoom);
            label->setAlignment(GetParam().alignment);
            colourSurface(*label, QColor(192, 64, 0), Qt::black);
        }
    }

    // Shows the same in both and counts the pixels where they differ.
    int differingAfter(const QString& text, const QFont& font) {
        for (QLabel* label : {&plain, static_cast<QLabel*>(&kept)}) {
            label->setFont(font);
            label->setText(text);
        }
        return differingPixels(frame(kept), frame(plain));
    }

    QLabel plain;
    LaidOutLabel kept{QString(), nullptr};
};

// The kept label lays its line out again when its text changes and when its font does.
TEST_P(LaidOutLabelTest, DrawsTheTextAsQLabelDoes) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QFont gothic = gameFont(FontRole::ProportionalGothic, {14.25, true});
    const QFont mincho = gameFont(FontRole::Mincho, {11.25, false});
    const qreal ratio = kept.devicePixelRatioF();
    EXPECT_EQ(differingAfter(QStringLiteral(" 250"), gothic), 0) << "at ratio " << ratio;
    EXPECT_EQ(differingAfter(text, gothic), 0) << "after the text changed, at ratio " << ratio;
    EXPECT_EQ(differingAfter(text, mincho), 0) << "after the font changed, at ratio " << ratio;
}

// Numbers with their sign's space, names in kana and in Latin letters and a
// right-to-left one, markup shown as typed, spaces at either end, lines wider
// than the label, and no text.
INSTANTIATE_TEST_SUITE_P(Texts, LaidOutLabelTest,
                         testing::Values(Shown{"Zero", " 0", kCentred}, Shown{"TimeLeft", " 243", kCentred},
                                         Shown{"WideScore", " 40000", kCentred}, Shown{"Hiragana", "たろう", kLeft},
                                         Shown{"HalfWidthKana", "ｼﾞﾛｳ ⅡⅢ", kLeft}, Shown{"Latin", "Hanako", kLeft},
                                         Shown{"RightToLeft", "שלום 12", kLeft},
                                         Shown{"Markup", "<b>名前</b>&amp;", kLeft},
                                         Shown{"SpacesCentred", "  x  ", kCentred}, Shown{"SpacesLeft", "  x  ", kLeft},
                                         Shown{"TooWideLeft", "WWWWWWWWWWWWWWWWWWWW", kLeft},
                                         Shown{"TooWideCentred", "WWWWWWWWWWWWWWWWWWWW", kCentred},
                                         Shown{"Empty", "", kCentred}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zzp::test
