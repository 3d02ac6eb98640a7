// SPDX-License-Identifier: MIT

#include "core/steering.h"

#include "core/key_codes.h"
#include "core/mouse_buttons.h"

namespace zzp {

// Turns the player's ball by mapping shotDir through a quarter-turn table. Key presses pass
// through a latch that an arrow key's release clears, while mouse presses turn the ball directly.
void steerRight(World& world) { world.state.shotDir = mapDirection(kTurnClockwise, world.state.shotDir); }

void steerLeft(World& world) { world.state.shotDir = mapDirection(kTurnAnticlockwise, world.state.shotDir); }

namespace {

void steerLatched(World& world, void (*steer)(World&)) {
    steer(world);
    world.state.steerLatch = 1;
    world.form().hidePrompt();
}

}  // namespace

void steerByKey(World& world, int keyCode, GamePhase phase) {
    // One turn a press: the latch holds until the key is let go.
    const bool steers = phase == GamePhase::ShotInFlight && world.state.steerLatch == 0;
    if (keyCode == kKeyRight && steers) steerLatched(world, steerRight);
    if (keyCode == kKeyLeft && steers) steerLatched(world, steerLeft);
}

void playerBallMouseDown(World& world, int button) {
    if (button == kMouseRight) {
        steerRight(world);
    } else {
        steerLeft(world);
    }
}

void playerBallKeyUp(World& world, int keyCode) {
    // Both arrows share one latch, so letting go of Left while Right is still held lets the next
    // Right key press turn the ball again.
    if (keyCode == kKeyRight || keyCode == kKeyLeft) world.state.steerLatch = 0;
}

}  // namespace zzp
