// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// A fresh game: the window's load, F3 and Clear.
void resetGame(World& world);

}  // namespace zzp
