// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

constexpr std::string_view kDecimalDigits = "0123456789";
// Lower case, as the kernel writes the boot's id.
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Whether `text` is a number written with `digits` alone: not empty, nothing else.
constexpr bool allOf(std::string_view text, std::string_view digits) {
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

}  // namespace zzp
