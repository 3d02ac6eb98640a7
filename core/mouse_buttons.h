// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// The mouse buttons as the game numbers them, one bit each.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

}  // namespace zzp
