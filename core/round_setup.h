// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// Prepares one round: advances the stage cycle, lays out the obstacles, draws
// the round's random values and places the stage's target balls.
void initgame(World& world);

// Puts the twelve obstacles in one of the three layouts, drawn at random.
void makeGame(World& world);

}  // namespace zzp
