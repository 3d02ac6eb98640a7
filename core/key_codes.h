// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// Virtual-key codes of the keys the game reacts to.
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;

}  // namespace zzp
