// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

// Writes all of the bytes to fd, again after an interrupted or short write.
// False when a write failed; errno tells why.
bool writeAll(int fd, std::string_view bytes);

}  // namespace zzp
