// SPDX-License-Identifier: MIT

#include "ui/cue_sound.h"

#include <string>
#include <utility>

namespace zzp {

CueSound::CueSound(std::filesystem::path soundFolder) : player_(std::move(soundFolder)) {}

// A waiting cue holds the whole game until it has been heard.
void CueSound::play(std::string_view file, CueMode mode) { player_.play(std::string(file), mode == CueMode::Wait); }

}  // namespace zzp
