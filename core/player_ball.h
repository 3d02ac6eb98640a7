// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// Launches the player's ball from a random corner.
void launchShot(World& world);
// One tick of the player-ball clock: decides every shot outcome, then moves.
void shotTick(World& world);
// True while a tick of the player-ball clock can change nothing: the main
// window is open, no shot is live and the parked ball touches no sprite.
bool shotClockIdle(const World& world);

}  // namespace zzp
