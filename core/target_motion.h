// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// One tick of the target-motion clock: the reveal count, then every ball in
// play moves and bounces off the walls, each other and the obstacles.
void targetTick(World& world);

}  // namespace zzp
