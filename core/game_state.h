// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

namespace zzp {

inline constexpr int kTargetBalls = 5;
inline constexpr int kObstacles = 12;
inline constexpr int kLastStage = 4;
inline constexpr std::int16_t kFirstRoundTime = 250;
inline constexpr std::int16_t kRoundTimeCut = 20;
// The budget never shrinks below this, so the countdown always ends a round.
inline constexpr std::int16_t kMinRoundTime = 10;
// gamech marks a lost round with this stage value.
inline constexpr std::int16_t kLostStage = 6;

// The game's variables, owned by the main window. All are 16-bit like the
// controls they drive, except the 32-bit total.
struct GameState {
    std::int16_t stage = 0;
    std::int16_t hitIndex = 0;
    std::int16_t revealDelay = 0;
    std::int16_t revealTicks = 0;
    std::array<std::int16_t, kTargetBalls> ballDir{};
    std::array<std::int16_t, kTargetBalls> ballDx{};
    std::array<std::int16_t, kTargetBalls> ballDy{};
    std::int16_t timeLeft = 0;
    std::int32_t totalScore = 0;
    std::int16_t startLocked = 0;
    std::int16_t shotDir = 0;
    std::int16_t shotDx = 0;
    std::int16_t shotDy = 0;
    std::int16_t steerLatch = 0;
    std::int16_t roundTime = 0;
    std::int16_t shotLive = 0;
    std::int16_t gameStarted = 0;
    std::int16_t layout = 0;

    bool operator==(const GameState&) const = default;
};

// The scalar 16-bit fields by name, for tools that read or set them.
struct GameStateField {
    // Named, so that clang-format 14 and 19 lay it out alike.
    using Member = std::int16_t GameState::*;
    const char* name;
    Member member;
};

inline constexpr std::array<GameStateField, 14> kGameStateFields{{
    {"stage", &GameState::stage},
    {"hitIndex", &GameState::hitIndex},
    {"revealDelay", &GameState::revealDelay},
    {"revealTicks", &GameState::revealTicks},
    {"timeLeft", &GameState::timeLeft},
    {"startLocked", &GameState::startLocked},
    {"shotDir", &GameState::shotDir},
    {"shotDx", &GameState::shotDx},
    {"shotDy", &GameState::shotDy},
    {"steerLatch", &GameState::steerLatch},
    {"roundTime", &GameState::roundTime},
    {"shotLive", &GameState::shotLive},
    {"gameStarted", &GameState::gameStarted},
    {"layout", &GameState::layout},
}};

}  // namespace zzp
