// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/sound_port.h"

namespace zzp {

// The moments of the game that sound.
enum class GameCue { Bounce, Won, Lost, Exit, TitleClose };

inline constexpr std::size_t kGameCues = static_cast<std::size_t>(GameCue::TitleClose) + 1;

// The wave file a moment plays, and whether the game waits for its end.
struct CueWave {
    std::string_view file;
    CueMode mode;
};

// A bounce must not hold up the tick; the others set the game's rhythm and
// are waited for.
inline constexpr auto kCueWaves = std::to_array<CueWave>({
    {"pon.wav", CueMode::NoWait},
    {"ok.wav", CueMode::Wait},
    {"miss.wav", CueMode::Wait},
    {"ok.wav", CueMode::Wait},
    {"pon.wav", CueMode::Wait},
});
static_assert(kCueWaves.size() == kGameCues, "a wave for each cue");

inline constexpr const CueWave& cueWave(GameCue cue) { return kCueWaves[static_cast<std::size_t>(cue)]; }

}  // namespace zzp
