// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/sound_port.h"
#include "ui/sound/cue_player.h"

namespace zzp {

// The game's sound port on the desktop: each wave file taken from the first
// data folder that holds it, played through the PulseAudio sound server.
class PulseSoundPort final : public SoundPort {
public:
    // Returns at once: the sound server is reached in the background.
    explicit PulseSoundPort(std::vector<std::filesystem::path> dataFolders);

    void play(std::string_view file, CueMode mode) override;

private:
    const std::string& path(std::string_view file);

    std::vector<std::filesystem::path> folders_;
    // Each cue's file is looked for once.
    std::map<std::string, std::string, std::less<>> paths_;
    CuePlayer player_;
};

}  // namespace zzp
