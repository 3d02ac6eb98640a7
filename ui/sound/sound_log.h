// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

// Sound trouble never interrupts the game; it is told on one line of stderr.
void reportSoundProblem(std::string_view message);

}  // namespace zzp
