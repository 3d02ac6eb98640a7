// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// Virtual-key codes of the keys the game reacts to.
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;
// F1 opens the main window's help topic; F2 to F24 follow it.
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;

}  // namespace zzp
