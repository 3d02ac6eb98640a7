// SPDX-License-Identifier: MIT

#include "host/regular_file.h"

#include <filesystem>
#include <system_error>

namespace zzp {

bool regularFileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace zzp
