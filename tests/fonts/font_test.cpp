// SPDX-License-Identifier: MIT

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdint>
#include <vector>

#include "core/number_text.h"
#include "tests/ui/platform_fixture.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/game_font.h"
#include "ui/windows/laid_out_label.h"
#include "ui/windows/surface_colours.h"

namespace zzp::test {
namespace {

// Numbers are laid out unshaped, by their glyphs' advances: every number the
// score band can show, either sign, looks as QLabel draws it, in whatever face
// the band found.
void expectNumbersLookAsQLabelDrawsThem() {
    QLabel plain;
    LaidOutLabel kept{QString(), nullptr};
    for (QLabel* label : {&plain, static_cast<QLabel*>(&kept)}) {
        label->setTextFormat(Qt::PlainText);
        label->resize(115, 27);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(gameFont(FontRole::ProportionalGothic, {14.25, true}));
        colourSurface(*label, QColor(192, 64, 0), Qt::black);
    }
    std::vector<std::int32_t> numbers{-32768, -1010, 9999, 40000, 1234567};
    for (std::int32_t n = -300; n <= 400; ++n) numbers.push_back(n);
    int wrong = 0;
    for (const std::int32_t n : numbers) {
        const QString text = QString::fromStdString(numberText(n));
        for (QLabel* label : {&plain, static_cast<QLabel*>(&kept)}) label->setText(text);
        if (kept.grab().toImage() != plain.grab().toImage()) {
            ADD_FAILURE() << '"' << text.toStdString() << "\" differs in "
                          << QFontInfo(kept.font()).family().toStdString();
            if (++wrong == 5) return;
        }
    }
}

// Each test program runs under one set of fonts, chosen by its environment.
class WithJapaneseFont : public PlatformFixture {
protected:
    // The line's width (for its text) and its height (for any text) stay
    // inside the label, so nothing is cut off at the side or the bottom.
    static void expectEveryLabelFits(QWidget& window) {
        const auto labels = window.findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            const QFontMetricsF metrics(label->font());
            const QString family = QFontInfo(label->font()).family();
            EXPECT_LE(metrics.boundingRect(label->text()).right(), label->width())
                << label->objectName().toStdString() << " in " << family.toStdString();
            EXPECT_LE(metrics.height(), label->height())
                << label->objectName().toStdString() << " in " << family.toStdString();
        }
    }
};

TEST_F(WithJapaneseFont, EveryTitleLabelFits) {
    platform.start();
    expectEveryLabelFits(*shownWindow<TitleWindow>());
}

TEST_F(WithJapaneseFont, EveryMainWindowLabelFits) { expectEveryLabelFits(openMainWindow()); }

// The design gives the total and the time left one size, and the four scores
// of the table another: a face too tall for the lower of two labels must not
// draw its number smaller than the other's.
TEST_F(WithJapaneseFont, BandNumbersOfOneSizeKeepIt) {
    QWidget& window = openMainWindow();
    const auto pointsOf = [&](const char* name) {
        const auto* label = window.findChild<QLabel*>(QLatin1String(name));
        return label == nullptr ? -1.0 : label->font().pointSizeF();
    };
    const std::vector<std::vector<const char*>> sameSize{
        {"Label2", "Label4"},
        {"Label5(0)", "Label5(1)", "Label5(2)", "Label5(3)"},
        {"Label6(0)", "Label6(1)", "Label6(2)", "Label6(3)"},
    };
    const QString family = QFontInfo(window.findChild<QLabel*>(QStringLiteral("Label2"))->font()).family();
    for (const auto& group : sameSize) {
        for (const char* name : group) {
            EXPECT_GT(pointsOf(name), 0) << name;
            EXPECT_EQ(pointsOf(name), pointsOf(group.front()))
                << name << " beside " << group.front() << " in " << family.toStdString();
        }
    }
}

TEST_F(WithJapaneseFont, EveryEntryWindowLabelFits) {
    openMainWindow();
    startRoundAndReveal();
    platform.game().mutableWorld().state.totalScore = 120;
    platform.game().mutableWorld().state.timeLeft = 1;
    tick(ClockId::Timer2);
    ASSERT_NE(shownWindow<EntryWindow>(), nullptr);
    expectEveryLabelFits(*shownWindow<EntryWindow>());
}

TEST_F(WithJapaneseFont, NumbersLookAsQLabelDrawsThem) { expectNumbersLookAsQLabelDrawsThem(); }

TEST_F(WithJapaneseFont, NoNoticeIsPrinted) {
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Japanese).isEmpty());
    EXPECT_TRUE(missingJapaneseFontNotice().isEmpty());
}

class WithoutJapaneseFont : public PlatformFixture {};

TEST_F(WithoutJapaneseFont, TheNoticeNamesThePackages) {
    const QString notice = missingJapaneseFontNotice();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("zingzingpom: ")));
    EXPECT_FALSE(notice.contains(QLatin1Char('\n')));
    for (const char* package : {"fonts-ipafont-gothic", "fonts-ipafont-mincho", "fonts-noto-cjk"}) {
        EXPECT_TRUE(notice.contains(QLatin1String(package))) << package;
    }
}

TEST_F(WithoutJapaneseFont, NumbersLookAsQLabelDrawsThem) { expectNumbersLookAsQLabelDrawsThem(); }

TEST_F(WithoutJapaneseFont, TheGameStillStarts) {
    platform.start();
    ASSERT_NE(shownWindow<TitleWindow>(), nullptr);
    EXPECT_TRUE(shownWindow<TitleWindow>()->isVisible());
    EXPECT_TRUE(openMainWindow().isVisible());
}

}  // namespace
}  // namespace zzp::test
