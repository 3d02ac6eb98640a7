// SPDX-License-Identifier: MIT

#pragma once

class QKeyEvent;

namespace zzp {

// Keys without a code of their own; the game treats them like any key it
// does not know.
inline constexpr int kUnmappedKey = 0xFF;

// The game's virtual-key code of a key press or release.
int virtualKeyOf(const QKeyEvent& event);

}  // namespace zzp
