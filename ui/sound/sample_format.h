// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zzp {

// Layout of interleaved little-endian PCM frames, as a wave file stores them
// and as the sound server is asked to take them.
struct SampleFormat {
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;

    constexpr std::size_t bytesPerFrame() const { return std::size_t{channels} * bitsPerSample / 8; }
    // Whole frames covering at least `span`, in bytes.
    constexpr std::size_t bytesFor(std::chrono::microseconds span) const {
        const auto frames = (static_cast<std::uint64_t>(span.count()) * rate + 999'999) / 1'000'000;
        return static_cast<std::size_t>(frames) * bytesPerFrame();
    }
    constexpr std::chrono::microseconds durationOf(std::size_t frames) const {
        return std::chrono::microseconds{static_cast<std::int64_t>(frames * 1'000'000 / rate)};
    }
    friend constexpr bool operator==(const SampleFormat&, const SampleFormat&) = default;
};

}  // namespace zzp
