// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "core/side.h"

namespace zzp {

// A diagonal heading on the screen (y grows downwards).
enum DirectionCode : std::int16_t { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };

inline constexpr std::int16_t STEP = 130;

struct Step {
    std::int16_t dx;
    std::int16_t dy;
};

inline constexpr std::array<Step, 4> kSteps{{{-STEP, -STEP}, {STEP, -STEP}, {-STEP, STEP}, {STEP, STEP}}};

inline constexpr bool isDirection(std::int16_t code) { return code >= 0 && code < 4; }

// A lookup by code that leaves codes outside 0..3 as they are.
using DirectionMap = std::array<std::int16_t, 4>;

inline constexpr std::int16_t mapDirection(const DirectionMap& map, std::int16_t code) {
    return isDirection(code) ? map[static_cast<std::size_t>(code)] : code;
}

// Quarter turns: clockwise 0 -> 1 -> 3 -> 2 -> 0.
inline constexpr DirectionMap kTurnClockwise{UpRight, DownRight, UpLeft, DownLeft};
inline constexpr DirectionMap kTurnAnticlockwise{DownLeft, UpLeft, DownRight, UpRight};

// A bounce reverses only the component that points into the struck side.
inline constexpr std::array<DirectionMap, 4> kBounce{{
    /* Left   */ {UpRight, UpRight, DownRight, DownRight},
    /* Right  */ {UpLeft, UpLeft, DownLeft, DownLeft},
    /* Top    */ {DownLeft, DownRight, DownLeft, DownRight},
    /* Bottom */ {UpLeft, UpRight, UpLeft, UpRight},
}};

inline constexpr std::int16_t bounce(Side side, std::int16_t code) {
    return mapDirection(kBounce[static_cast<std::size_t>(side)], code);
}

// The velocity rule: the step of a code, or the old step for a code outside 0..3.
inline constexpr void applyVelocity(std::int16_t code, std::int16_t& dx, std::int16_t& dy) {
    if (!isDirection(code)) return;
    dx = kSteps[static_cast<std::size_t>(code)].dx;
    dy = kSteps[static_cast<std::size_t>(code)].dy;
}

}  // namespace zzp
