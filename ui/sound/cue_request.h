// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/sound/wave_file.h"

namespace zzp {

// One request to play a wave file, as it travels from the game to the worker.
struct CueRequest {
    std::string name;  // the file's bare name, which also names it in the server's sample cache
    std::shared_ptr<const WaveFile> wave;
    bool wait = false;
    std::uint64_t ticket = 0;  // increases with every request
    std::chrono::steady_clock::time_point asked{};
};

}  // namespace zzp
