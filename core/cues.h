// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string_view>

#include "core/sound_port.h"

namespace zzp {

enum class Cue { Bounce, Won, Lost, Exit, TitleClose };

struct CueSpec {
    std::string_view file;
    CueMode mode;
};

// A bounce must not hold up the tick; the others set the game's rhythm and
// are waited for.
inline constexpr std::array<CueSpec, 5> kCues{{
    {"pon.wav", CueMode::NoWait},
    {"ok.wav", CueMode::Wait},
    {"miss.wav", CueMode::Wait},
    {"ok.wav", CueMode::Wait},
    {"pon.wav", CueMode::Wait},
}};

inline constexpr const CueSpec& cueSpec(Cue cue) { return kCues[static_cast<std::size_t>(cue)]; }

}  // namespace zzp
