// SPDX-License-Identifier: MIT

#include "ui/pulse_sound_port.h"

#include <string>
#include <utility>

namespace zzp {

PulseSoundPort::PulseSoundPort(std::filesystem::path soundFolder) : player_(std::move(soundFolder)) {}

// A waiting cue holds the whole game until it has been heard.
void PulseSoundPort::play(std::string_view file, CueMode mode) {
    player_.play(std::string(file), mode == CueMode::Wait);
}

}  // namespace zzp
