// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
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

// One character (its UTF-8 bytes) as a name keeps it, in the form the file
// gives back (〜 as ～); nullopt for one cleanName drops or turns into "?". The
// entry window refuses those as they are typed or pasted, so the name the
// player sees is the name saved.
std::optional<std::string> heldNameChar(std::string_view utf8Char);

}  // namespace zzp
