// SPDX-License-Identifier: MIT

#include "ui/sound/wave_cache.h"

#include <utility>

#include "ui/sound/sound_log.h"
#include "ui/sound/wave_file_error.h"

namespace zzp {

WaveCache::WaveCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<const WaveFile> WaveCache::get(const std::string& fileName) {
    if (const auto known = waves_.find(fileName); known != waves_.end()) {
        return known->second;
    }
    std::shared_ptr<const WaveFile> wave;
    try {
        wave = std::make_shared<const WaveFile>(WaveFile::load(folder_ / fileName));
    } catch (const WaveFileError& error) {
        reportSoundProblem(std::string(error.what()) + "; this cue stays silent");
    }
    return waves_.emplace(fileName, std::move(wave)).first->second;
}

std::shared_ptr<const WaveFile> WaveCache::getIfPresent(const std::string& fileName) {
    std::error_code error;
    if (!waves_.contains(fileName) && !std::filesystem::exists(folder_ / fileName, error)) return nullptr;
    return get(fileName);
}

}  // namespace zzp
