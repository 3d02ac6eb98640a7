// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

#include "ui/sound/sample_format.h"

namespace zzp {

// The PCM samples of a RIFF/WAVE file (integer PCM, 8 or 16 bits, 1 or 2
// channels). Both factories throw WaveFileError for anything else.
class WaveFile {
public:
    static WaveFile parse(std::span<const std::byte> bytes);
    static WaveFile load(const std::filesystem::path& file);

    const SampleFormat& format() const { return format_; }
    // Whole frames only: a dangling partial frame at the end is dropped.
    std::span<const std::byte> samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / format_.bytesPerFrame(); }
    std::chrono::microseconds duration() const { return format_.durationOf(frameCount()); }

private:
    WaveFile(SampleFormat format, std::vector<std::byte> samples);

    SampleFormat format_;
    std::vector<std::byte> samples_;
};

}  // namespace zzp
