// SPDX-License-Identifier: MIT

#include "ui/windows/window_scale.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

#include <cmath>

#include "ui/windows/main_window.h"

namespace zzp {

namespace {

// The window managers draw their frames unscaled; the common desktops' title
// bars run up to 41 pixels, their borders up to 4.
constexpr QMargins kFrame{4, 42, 4, 4};
// Quarter steps keep the game's 32-pixel pictures on whole pixels.
constexpr double kStep = 0.25;

bool fits(double ratio, QSize logical, QSize room) {
    return std::ceil(logical.width() * ratio) + kFrame.left() + kFrame.right() <= room.width() &&
           std::ceil(logical.height() * ratio) + kFrame.top() + kFrame.bottom() <= room.height();
}

}  // namespace

double fittingRatio(double asked, QSize logical, QSize room) {
    if (asked <= 1 || fits(asked, logical, room)) return asked;
    for (double ratio = std::floor(asked / kStep) * kStep; ratio > 1; ratio -= kStep) {
        if (ratio < asked && fits(ratio, logical, room)) return ratio;
    }
    return 1;
}

std::optional<double> scaleFactorToFit() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return std::nullopt;
    const double asked = screen->devicePixelRatio();
    // At 1 or less nothing is smaller to fall back to, and no window need be made.
    if (asked <= 1) return std::nullopt;
    const QSize room = screen->availableGeometry().size() * asked;
    const QSize logical = MainWindow().size();
    const double ratio = fittingRatio(asked, logical, room);
    if (ratio >= asked) return std::nullopt;
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return (set ? factor : 1.0) * ratio / asked;
}

}  // namespace zzp
