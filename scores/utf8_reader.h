// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

namespace zzp {

// One step through UTF-8 text: either a whole character or a run of bytes
// that cannot start one.
struct Utf8Char {
    char32_t codePoint = 0;  // meaningful only when valid
    std::size_t length = 0;  // bytes taken from the text, at least 1
    bool valid = false;
};

// Reads the character at the start of `text`, which must not be empty. A
// broken sequence takes as many bytes as still looked like a character (the
// "maximal subpart"), so each break becomes one replacement, not one per byte.
Utf8Char readUtf8Char(std::string_view text);

}  // namespace zzp
