// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace zzp {

// Longest name, in characters, the table keeps and the entry window takes.
inline constexpr std::size_t kMaxNameChars = 32;

}  // namespace zzp
