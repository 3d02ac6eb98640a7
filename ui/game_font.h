// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

namespace zzp {

// The three typefaces the windows are drawn in.
enum class FontRole { ProportionalGothic, ProportionalMincho, Mincho };

struct FontStyle {
    double points;
    bool bold;
    bool italic = false;
};

// The typeface the windows were laid out in first, then Japanese faces that
// stand in for it where it is not installed.
QFont gameFont(FontRole role, FontStyle style);

// The stand-in faces run wider than the faces they replace; a line that would
// be cut off at its own size is set just small enough to fit instead.
QFont fittedFont(QFont font, const QString& text, int width);

}  // namespace zzp
