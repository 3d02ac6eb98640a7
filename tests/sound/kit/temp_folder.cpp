// SPDX-License-Identifier: MIT

#include "tests/sound/kit/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace zzp::testkit {

TempFolder::TempFolder(const std::string& prefix) {
    auto pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zzp::testkit
