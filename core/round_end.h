// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// One tick of the countdown clock; the round is lost when it reaches exactly 0.
void countdownTick(World& world);

// Closes a round: adds its score, reports the outcome and decides whether the
// game goes on. A lost game whose total qualifies opens the entry window.
void gamech(World& world);

}  // namespace zzp
