// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zzp {

// Scores and times are shown with one leading space when zero or positive
// (" 250") and a minus sign when negative ("-10").
std::string numberText(std::int32_t value);

// Reads such a text back, ignoring leading spaces.
std::optional<std::int32_t> readNumberText(std::string_view text);

}  // namespace zzp
