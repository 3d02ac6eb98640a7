// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "ui/sound/wave_file.h"

namespace zzp {

// Wave files of one folder, each read on first use and kept.
class WaveCache {
public:
    explicit WaveCache(std::filesystem::path folder);

    // Null when the file cannot be played; that is told once, on its first use.
    std::shared_ptr<const WaveFile> get(const std::string& fileName);
    // As get(), but a file that is not there is neither read nor told of yet:
    // that is left to its first use.
    std::shared_ptr<const WaveFile> getIfPresent(const std::string& fileName);

private:
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::shared_ptr<const WaveFile>> waves_;
};

}  // namespace zzp
