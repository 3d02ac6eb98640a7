// SPDX-License-Identifier: MIT

#include "core/steering.h"

#include "core/key_codes.h"
#include "core/mouse_buttons.h"

namespace zzp {

void steerRight(World& world) { world.state.shotDir = mapDirection(kTurnClockwise, world.state.shotDir); }

void steerLeft(World& world) { world.state.shotDir = mapDirection(kTurnAnticlockwise, world.state.shotDir); }

void steerByKey(World& world, void (*steer)(World&)) {
    steer(world);
    world.state.steerLatch = 1;
    world.form().hidePrompt();
}

void playerBallMouseDown(World& world, int button) {
    if (button == kMouseRight) {
        steerRight(world);
    } else {
        steerLeft(world);
    }
}

void playerBallKeyUp(World& world, int keyCode) {
    if (keyCode == kKeyRight || keyCode == kKeyLeft) world.state.steerLatch = 0;
}

}  // namespace zzp
