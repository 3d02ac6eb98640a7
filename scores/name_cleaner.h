// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include "scores/name_limit.h"

namespace zzp {

// A typed name as both the table and the score file can hold it: double
// quotes and control characters are dropped (either would break the one-line
// file), characters CP932 lacks and broken UTF-8 become "?", and it is cut to
// kMaxNameChars characters. Characters CP932 keeps under another form come
// back in that form (〜 as ～, ¥ as \), so the name shown now is the name
// read back next time.
std::string cleanName(std::string_view utf8);

// The same cleaned name as the CP932 bytes the score file stores.
std::string cleanNameCp932(std::string_view utf8);

}  // namespace zzp
