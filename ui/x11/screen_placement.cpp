// SPDX-License-Identifier: MIT

#include "ui/x11/screen_placement.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "ui/x11/place_again_on_frame.h"
#include "ui/x11/x11_desktop.h"

namespace zzp {

QPoint centredOn(const QRect& screen, const QRect& available, QSize outer) {
    const double left = screen.width() / 2.0 - outer.width() / 2.0;
    const double top = screen.height() / 2.0 - outer.height() / 2.0;
    const QPoint centred =
        screen.topLeft() + QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

QPoint besideOn(const QRect& available, const QRect& beside, QSize outer, int gap) {
    const int spaceRight = available.right() - beside.right() - gap;
    const int spaceLeft = beside.left() - gap - available.left();
    int x = 0;
    if (spaceRight >= outer.width()) {
        x = beside.right() + 1 + gap;
    } else if (spaceLeft >= outer.width()) {
        x = beside.left() - gap - outer.width();
    } else {
        x = available.right() + 1 - outer.width();
    }
    const int y = std::min(beside.top(), available.bottom() + 1 - outer.height());
    return {std::max(x, available.left()), std::max(y, available.top())};
}

namespace {

// The frame is placed by placing the window inside it; Qt alone knows the
// frame only once the window is on screen. A frame the window manager cannot
// tell yet is taken as Qt has it, and the window placed again by `place` once
// the manager writes it.
QMargins frameOf(QWidget& window, std::function<void()> place) {
    if (const std::optional<QMargins> known = frameExtents(window)) return *known;
    PlaceAgainOnFrame::arm(window, std::move(place));
    return {window.geometry().left() - window.frameGeometry().left(),
            window.geometry().top() - window.frameGeometry().top(),
            window.frameGeometry().right() - window.geometry().right(),
            window.frameGeometry().bottom() - window.geometry().bottom()};
}

void placeFrame(QWidget& window, const QMargins& frame, QPoint corner) {
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace

void centreOnScreen(QWidget& window) {
    const QMargins frame = frameOf(window, [&window] { centreOnScreen(window); });
    const QScreen& screen = *window.screen();
    placeFrame(window, frame, centredOn(screen.geometry(), screen.availableGeometry(), window.size().grownBy(frame)));
}

void placeBeside(QWidget& window, const QWidget& other) {
    // Apart enough that the two frames read as two windows.
    constexpr int kGap = 8;
    const QMargins frame = frameOf(window, [&window, beside = QPointer<const QWidget>(&other)] {
        if (beside) placeBeside(window, *beside);
    });
    const QRect available = other.screen()->availableGeometry();
    placeFrame(window, frame, besideOn(available, other.frameGeometry(), window.size().grownBy(frame), kGap));
}

}  // namespace zzp
