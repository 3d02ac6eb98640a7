// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>

#include <optional>

namespace zzp {

// The largest device pixel ratio, from `asked` down by quarters and never
// below 1, at which a window of `logical` size (device-independent pixels)
// fits `room` (device pixels) with a window manager's frame around it;
// `asked` itself when it fits or is 1 or less. Below 1 the game's text is too
// small to read, so a screen too small even then keeps the window at 1.
double fittingRatio(double asked, QSize logical, QSize room);

// The QT_SCALE_FACTOR at which the main window fits the primary screen's
// available area, when at the scale the player asked it would not; nullopt
// when it fits. Needs a QApplication.
std::optional<double> scaleFactorToFit();

}  // namespace zzp
