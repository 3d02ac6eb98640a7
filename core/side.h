// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace zzp {

// The four sides of a sprite or of the field.
enum class Side { Left, Right, Top, Bottom };

inline constexpr std::size_t kSides = static_cast<std::size_t>(Side::Bottom) + 1;

}  // namespace zzp
