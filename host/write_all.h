// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

// Writes all of the bytes to fd, again after an interrupted or short write.
// False when a write failed, errno telling why; a write that takes none of
// the bytes fails too, with EIO, as another try would only spin.
bool writeAll(int fd, std::string_view bytes);

}  // namespace zzp
