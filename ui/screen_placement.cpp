// SPDX-License-Identifier: MIT

#include "ui/screen_placement.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace zzp {

QPoint centredOn(const QRect& screen, QSize outer) {
    const double left = screen.width() / 2.0 - outer.width() / 2.0;
    const double top = screen.height() / 2.0 - outer.height() / 2.0;
    return screen.topLeft() + QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
}

void centreOnScreen(QWidget& window) {
    window.move(centredOn(window.screen()->geometry(), window.frameGeometry().size()));
}

}  // namespace zzp
