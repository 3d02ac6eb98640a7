// SPDX-License-Identifier: MIT

#include "ui/sound/sound_log.h"

#include <iostream>
#include <string>

namespace zzp {

void reportSoundProblem(std::string_view message) {
    // One insertion, so lines from the worker and the game thread never interleave.
    std::cerr << ("zzp sound: " + std::string(message) + "\n") << std::flush;
}

}  // namespace zzp
