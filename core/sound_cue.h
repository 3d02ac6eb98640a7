// SPDX-License-Identifier: MIT

#pragma once

#include "core/cues.h"
#include "core/world.h"

namespace zzp {

// Plays a cue only while sound is on.
inline void playCue(World& world, Cue cue) {
    if (world.globals.soundOff != 0) return;
    const CueSpec& played = cueSpec(cue);
    world.ports.sound.play(played.file, played.mode);
}

}  // namespace zzp
