// SPDX-License-Identifier: MIT

#pragma once

#include "core/game_cue.h"
#include "core/world.h"

namespace zzp {

// Plays a moment's wave only while sound is on.
inline void playCue(World& world, GameCue cue) {
    if (world.globals.soundOff != 0) return;
    const CueWave& wave = cueWave(cue);
    world.ports.sound.play(wave.file, wave.mode);
}

}  // namespace zzp
