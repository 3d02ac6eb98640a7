// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace zzp {

// Whether a file the game can open stands at path: a folder, or a path that
// cannot be looked at, counts as missing, like one that is not there.
bool regularFileExists(const std::string& path);

}  // namespace zzp
