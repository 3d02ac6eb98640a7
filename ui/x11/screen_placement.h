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

// Where the top-left corner of a window of this outer size stands beside
// the frame `beside`: at its right with `gap` between, else at its left, else
// (no room on either side) against the available area's right edge, over the
// right of `beside`, whose left holds what a player watches most (the total,
// the time left and the lamp); level with its top, and kept within the
// available area.
QPoint besideOn(const QRect& available, const QRect& beside, QSize outer, int gap);

// Moves the whole window, frame, title bar and menu bar included, to the
// middle of its screen. The frame is the window manager's own, asked for
// before the window is first shown, so the first place is already the final
// one; a manager that cannot tell it then has the window placed again as
// soon as it writes it.
void centreOnScreen(QWidget& window);

// Moves the whole window beside the whole frame of `other`, on `other`'s
// screen, as besideOn() places it; `other` must be on screen.
void placeBeside(QWidget& window, const QWidget& other);

}  // namespace zzp
