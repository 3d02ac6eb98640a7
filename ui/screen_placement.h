// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zzp {

// Where a window of this outer size stands in the middle of the screen.
QPoint centredOn(const QRect& screen, QSize outer);

// Moves the whole window, frame and title bar included, to the middle of its
// screen.
void centreOnScreen(QWidget& window);

}  // namespace zzp
