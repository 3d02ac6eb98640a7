// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zzp {

// Where the top-left corner of a window of this outer size stands when it is
// centred on the screen, but never above or left of the screen's available
// area, so that a window larger than a small screen keeps its title bar
// within reach.
QPoint centredOn(const QRect& screen, const QRect& available, QSize outer);

// Moves the whole window, frame, title bar and menu bar included, to the
// middle of its screen. The frame is the window manager's own, asked for
// before the window is first shown, so the first place is already the final
// one.
void centreOnScreen(QWidget& window);

}  // namespace zzp
