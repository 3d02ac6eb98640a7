// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace zzp {

// The game measures everything in twips; the windows are laid out at 96 dpi,
// where a device-independent pixel is 15 twips, so on a HiDPI screen Qt's
// device pixel ratio scales the whole layout.
inline constexpr double kTwipsPerPixel = 15.0;

inline int pixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

inline QPoint pixelPoint(double left, double top) { return {pixels(left), pixels(top)}; }

inline QSize pixelSize(double width, double height) { return {pixels(width), pixels(height)}; }

// A control's place and size: left, top, width, height.
struct TwipsRect {
    double left;
    double top;
    double width;
    double height;
};

inline QRect pixelRect(const TwipsRect& r) { return {pixelPoint(r.left, r.top), pixelSize(r.width, r.height)}; }

}  // namespace zzp
