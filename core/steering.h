// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "core/direction.h"
#include "core/game_phase.h"
#include "core/world.h"

namespace zzp {

// Quarter turns: clockwise 0 -> 1 -> 3 -> 2 -> 0.
// std::to_array keeps the length written: a map of three codes does not
// compile, where a braced list would fill the fourth with 0.
inline constexpr DirectionMap kTurnClockwise = std::to_array<std::int16_t>({UpRight, DownRight, UpLeft, DownLeft});
inline constexpr DirectionMap kTurnAnticlockwise = std::to_array<std::int16_t>({DownLeft, UpLeft, DownRight, UpRight});

// Quarter turns of the player's ball; the next tick recomputes its step.
void steerRight(World& world);
void steerLeft(World& world);
// The arrow keys' branches of a key press on the main window, in the phase
// the press found: while a shot flies, one quarter turn a press.
void steerByKey(World& world, int keyCode, GamePhase phase);
// A mouse press on the player's ball: the right button turns it clockwise,
// any other anticlockwise. No latch, no test of the shot.
void playerBallMouseDown(World& world, int button);
// A key release on the main window re-arms key steering.
void playerBallKeyUp(World& world, int keyCode);

}  // namespace zzp
