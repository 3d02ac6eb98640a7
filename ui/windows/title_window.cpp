// SPDX-License-Identifier: MIT

#include "ui/windows/title_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "ui/windows/game_font.h"
#include "ui/windows/laid_out_label.h"
#include "ui/windows/pictures.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/surface_colours.h"
#include "ui/windows/twips.h"
#include "ui/x11/screen_placement.h"
#include "ui/x11/x11_desktop.h"

namespace zzp {
namespace {

constexpr QRgb kBackground = qRgb(255, 224, 192);
constexpr QRgb kMagenta = qRgb(255, 0, 255);

struct TitleLine {
    const char* name;
    TwipsRect place;
    const char* caption;
    FontStyle font;
};

constexpr std::array<TitleLine, 2> kLines{{
    {"Label1", {0, 0, 3825, kTitleCaptionHeight}, kTitleCaption, {21.75, true, true}},
    {"Label2", {0, 2250, 3795, kTitleCreditHeight}, "© 2026 Zing!Zing!Pom developers", {12, true, true}},
}};

constexpr std::array<const char*, kTitleBalls> kBallColours{"green", "red", kPlayerColour, "blue"};

}  // namespace

TitleWindow::TitleWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(pixelSize(kTitleWidth, kTitleHeight));
    setFocusPolicy(Qt::StrongFocus);
    colourSurface(*this, QColor(kBackground), QColor(kMagenta));
    for (const TitleLine& line : kLines) {
        const QString caption = QString::fromUtf8(line.caption);
        auto* label = new LaidOutLabel(caption, this);
        label->setObjectName(QLatin1String(line.name));
        label->setGeometry(pixelRect(line.place));
        label->setFont(fittedFont(gameFont(FontRole::ProportionalGothic, line.font), caption, label->size()));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The balls pass over the two lines.
    sprites_ = new SpriteLayer(*this);
    for (int i = 0; i < kTitleBalls; ++i) balls_[i] = sprites_->add(ballPicture(kBallColours[i]));
    connect(sprites_, &SpriteLayer::pressed, this, &TitleWindow::closeRequested);
    keepOffTaskbarAndPager(*this);
}

void TitleWindow::sync(const TitleWindowModel& model) {
    for (int i = 0; i < kTitleBalls; ++i) sprites_->sync(balls_[i], model.balls()[i]);
    sprites_->showChanges();
}

QRect TitleWindow::ballPlace(int i) const { return sprites_->place(balls_.at(i)); }

// Halfway down the screen like the other windows; the panel has no frame, so
// its outer size is its own.
void TitleWindow::placeOnScreen() { move(centredOn(screen()->geometry(), screen()->availableGeometry(), size())); }

void TitleWindow::mousePressEvent(QMouseEvent*) { emit closeRequested(); }

void TitleWindow::keyPressEvent(QKeyEvent*) { emit closeRequested(); }

// A window manager's close counts as closing it by hand.
void TitleWindow::closeEvent(QCloseEvent* event) {
    emit closeRequested();
    event->accept();
}

}  // namespace zzp
