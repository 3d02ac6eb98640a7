// SPDX-License-Identifier: MIT

#include "ui/pulse_sound_port.h"

#include <string>
#include <utility>

#include "ui/data_folder.h"

namespace zzp {

// The player is handed whole paths, so it needs no folder of its own.
PulseSoundPort::PulseSoundPort(std::vector<std::filesystem::path> dataFolders)
    : folders_(std::move(dataFolders)), player_(std::filesystem::path()) {}

// A waiting cue holds the whole game until it has been heard.
void PulseSoundPort::play(std::string_view file, CueMode mode) {
    auto known = paths_.find(file);
    if (known == paths_.end()) known = paths_.emplace(file, findDataFile(file, folders_).string()).first;
    player_.play(known->second, mode == CueMode::Wait);
}

}  // namespace zzp
