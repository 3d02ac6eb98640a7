// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace zzp {

// What the game asks of the X server and its window manager directly, where
// Qt has no call for it. Away from X11 each of these does nothing.

// A held key then sends repeated presses only, with no release before each
// one, so every release the game sees is a real one. Without it a repeat's
// release can reach the game as real whenever its press is not yet read.
void useDetectableAutoRepeat();

// The frame the window manager puts around a top-level window, in the
// window's pixels. Before the window is first shown the manager is asked for
// it and given a moment to answer; nullopt when it cannot tell.
std::optional<QMargins> frameExtents(QWidget& window);

// Leaves the window out of taskbars and pagers. Only for a window not yet
// shown: the manager reads these states when it takes the window on.
void keepOffTaskbarAndPager(QWidget& window);

}  // namespace zzp
