// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <array>

#include "core/game_state.h"

namespace zzp {

// Target ball i and lamp i share colour i.
inline constexpr std::array<const char*, kTargetBalls> kTargetColours{"yellow", "red", "green", "blue", "grey"};
inline constexpr const char* kPlayerColour = "magenta";

// "ball-red", "lamp-magenta", "obstacle": the pictures built into the program.
QString ballPicture(const char* colour);
QString lampPicture(const char* colour);
inline constexpr const char* kObstaclePicture = "obstacle";

// The 32 x 32 picture enlarged pixel by pixel to the screen's device pixel
// ratio, so it stays as sharp as it was drawn.
QPixmap crispPicture(const QString& name, qreal devicePixelRatio);
QIcon pictureIcon(const QString& name);
// The magenta lamp: the main window's icon, and every window's that has none
// of its own.
QIcon gameIcon();

}  // namespace zzp
