// SPDX-License-Identifier: MIT

#include "ui/ports/pulse_sound_port.h"

#include <string>
#include <utility>

#include "core/game_cue.h"
#include "ui/session/data_folder.h"

namespace zzp {

// The player is handed whole paths, so it needs no folder of its own. The
// game's cues are made ready while the title window shows.
PulseSoundPort::PulseSoundPort(std::vector<std::filesystem::path> dataFolders)
    : folders_(std::move(dataFolders)), player_(std::filesystem::path()) {
    for (const CueWave& cue : kCueWaves) player_.prepare(path(cue.file));
}

// A waiting cue holds the whole game until it has been heard.
void PulseSoundPort::play(std::string_view file, CueMode mode) { player_.play(path(file), mode == CueMode::Wait); }

const std::string& PulseSoundPort::path(std::string_view file) {
    auto known = paths_.find(file);
    if (known == paths_.end()) known = paths_.emplace(file, findDataFile(file, folders_).string()).first;
    return known->second;
}

}  // namespace zzp
