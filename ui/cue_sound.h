// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "core/sound_port.h"
#include "ui/sound/cue_player.h"

namespace zzp {

// The game's sound cues, played from the data folder.
class CueSound final : public SoundPort {
public:
    // Returns at once: the sound server is reached in the background.
    explicit CueSound(std::filesystem::path soundFolder);

    void play(std::string_view file, CueMode mode) override;

private:
    CuePlayer player_;
};

}  // namespace zzp
