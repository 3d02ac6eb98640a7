// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/side.h"

namespace zzp {

// A diagonal heading on the screen (y grows downwards).
enum DirectionCode : std::int16_t { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };

inline constexpr std::size_t kDirections = static_cast<std::size_t>(DownRight) + 1;

inline constexpr std::int16_t STEP = 130;

struct Step {
    std::int16_t dx;
    std::int16_t dy;
};

inline constexpr auto kSteps = std::to_array<Step>({{-STEP, -STEP}, {STEP, -STEP}, {-STEP, STEP}, {STEP, STEP}});
static_assert(kSteps.size() == kDirections, "a step for each direction");

inline constexpr bool isDirection(std::int16_t code) { return code >= 0 && code < std::int16_t{kDirections}; }

// A lookup by code that leaves codes outside 0..3 as they are.
using DirectionMap = std::array<std::int16_t, kDirections>;

inline constexpr std::int16_t mapDirection(const DirectionMap& map, std::int16_t code) {
    return isDirection(code) ? map[static_cast<std::size_t>(code)] : code;
}

// A bounce reverses only the component that points into the struck side.
inline constexpr auto kBounce = std::to_array<DirectionMap>({
    /* Left   */ std::to_array<std::int16_t>({UpRight, UpRight, DownRight, DownRight}),
    /* Right  */ std::to_array<std::int16_t>({UpLeft, UpLeft, DownLeft, DownLeft}),
    /* Top    */ std::to_array<std::int16_t>({DownLeft, DownRight, DownLeft, DownRight}),
    /* Bottom */ std::to_array<std::int16_t>({UpLeft, UpRight, UpLeft, UpRight}),
});
static_assert(kBounce.size() == kSides, "a bounce for each side");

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
