// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "core/world.h"

namespace zzp {

// The velocity rule, one procedure a ball: the step follows the direction code.
void moveBallA(World& world);
void moveBallB(World& world);
void moveBallC(World& world);
void moveBallD(World& world);
void moveBallE(World& world);
void moveBallF(World& world);  // the player's ball

using VelocityRule = void (*)(World&);
inline constexpr std::array<VelocityRule, kTargetBalls> kTargetVelocity{moveBallA, moveBallB, moveBallC, moveBallD,
                                                                        moveBallE};

}  // namespace zzp
