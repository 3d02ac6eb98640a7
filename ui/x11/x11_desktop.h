// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>
#include <string>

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
// it and given a moment to answer; nullopt when it cannot tell yet, as with a
// manager that writes the frame only as it takes the window on (KWin), or
// one that tells a decorated window it has no frame before it is shown.
std::optional<QMargins> frameExtents(QWidget& window);

// Whether the X event `xcbEvent` (an xcb_generic_event_t) tells that the
// manager has written the frame of `window` anew.
bool isFrameExtentsChange(const void* xcbEvent, const QWidget& window);

// Asks the window manager to activate the window, raised, on behalf of a
// click at the server's `time`; false away from X11.
bool activateAt(QWidget& window, std::uint32_t time);

// Whether the window manager names `window` its active window. The toolkit
// may take a window for active that the manager refused to activate (under
// mutter and KWin with Xwayland). Away from X11 the toolkit's word stands:
// always true.
bool isActiveOnDesktop(const QWidget& window);

// Whether the X event `xcbEvent` (an xcb_generic_event_t) tells that the
// manager has named another active window.
bool isActiveWindowChange(const void* xcbEvent);

// Tells the launcher that gave `startupId` that its launch has come to a
// window, so it stops showing it as starting.
void endStartup(QWidget& window, const std::string& startupId);

// Leaves the window out of taskbars and pagers. Only for a window not yet
// shown: the manager reads these states when it takes the window on.
void keepOffTaskbarAndPager(QWidget& window);

}  // namespace zzp
