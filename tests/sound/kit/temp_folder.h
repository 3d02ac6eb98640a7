// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>

namespace zzp::testkit {

// A new empty folder under the system's temporary folder, removed with
// everything in it when this goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zzp::testkit
