// SPDX-License-Identifier: MIT

#include "core/velocity.h"

#include "core/direction.h"

namespace zzp {
namespace {

void moveTarget(World& world, int i) {
    GameState& s = world.state;
    applyVelocity(s.ballDir[i], s.ballDx[i], s.ballDy[i]);
}

}  // namespace

void moveBallA(World& world) { moveTarget(world, 0); }
void moveBallB(World& world) { moveTarget(world, 1); }
void moveBallC(World& world) { moveTarget(world, 2); }
void moveBallD(World& world) { moveTarget(world, 3); }
void moveBallE(World& world) { moveTarget(world, 4); }

void moveBallF(World& world) {
    GameState& s = world.state;
    applyVelocity(s.shotDir, s.shotDx, s.shotDy);
}

}  // namespace zzp
