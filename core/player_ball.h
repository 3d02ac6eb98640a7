// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// Launches the player's ball from a random corner.
void launchShot(World& world);
// Quarter turns of the player's ball; the next tick recomputes its step.
void steerRight(World& world);
void steerLeft(World& world);
// A mouse press on the player's ball: the right button turns it clockwise,
// any other anticlockwise. No latch, no test of the shot.
void playerBallMouseDown(World& world, int button);
// A key release on the main window re-arms key steering.
void playerBallKeyUp(World& world, int keyCode);
// One tick of the player-ball clock: decides every shot outcome, then moves.
void shotTick(World& world);
// True while a tick of the player-ball clock can change nothing: the main
// window is open, no shot is live and the parked ball touches no sprite.
bool shotClockIdle(const World& world);

}  // namespace zzp
