// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "core/sound_port.h"
#include "ui/sound/cue_player.h"

namespace zzp {

// The game's sound port on the desktop: wave files from the data folder,
// played through the PulseAudio sound server.
class PulseSoundPort final : public SoundPort {
public:
    // Returns at once: the sound server is reached in the background.
    explicit PulseSoundPort(std::filesystem::path soundFolder);

    void play(std::string_view file, CueMode mode) override;

private:
    CuePlayer player_;
};

}  // namespace zzp
