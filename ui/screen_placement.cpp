// SPDX-License-Identifier: MIT

#include "ui/screen_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ui/x11_desktop.h"

namespace zzp {

QPoint centredOn(const QRect& screen, const QRect& available, QSize outer) {
    const double left = screen.width() / 2.0 - outer.width() / 2.0;
    const double top = screen.height() / 2.0 - outer.height() / 2.0;
    const QPoint centred =
        screen.topLeft() + QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

// The frame is placed by placing the window inside it; Qt alone knows the
// frame only once the window is on screen.
void centreOnScreen(QWidget& window) {
    const QMargins qtFrame(window.geometry().left() - window.frameGeometry().left(),
                           window.geometry().top() - window.frameGeometry().top(),
                           window.frameGeometry().right() - window.geometry().right(),
                           window.frameGeometry().bottom() - window.geometry().bottom());
    const QMargins frame = frameExtents(window).value_or(qtFrame);
    const QScreen& screen = *window.screen();
    const QPoint corner = centredOn(screen.geometry(), screen.availableGeometry(), window.size().grownBy(frame));
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace zzp
