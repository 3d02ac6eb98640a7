// SPDX-License-Identifier: MIT

#include "tests/sound/kit/loudness.h"

#include <algorithm>
#include <cmath>

namespace zzp::testkit {
namespace {

constexpr std::uint32_t kWindowsPerSecond = 100;
constexpr double kAudibleRms = 330.0;

bool audible(std::span<const std::int16_t> window) {
    double sum = 0.0;
    for (const auto s : window) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(window.size())) > kAudibleRms;
}

}  // namespace

std::vector<bool> audibleWindows(std::span<const std::int16_t> samples, std::uint32_t rate) {
    const std::size_t window = rate / kWindowsPerSecond;
    std::vector<bool> result;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        result.push_back(audible(samples.subspan(at, window)));
    }
    return result;
}

std::size_t audibleCount(std::span<const std::int16_t> samples, std::uint32_t rate) {
    const auto windows = audibleWindows(samples, rate);
    return static_cast<std::size_t>(std::ranges::count(windows, true));
}

std::vector<std::int16_t> toSamples(std::span<const std::byte> bytes) {
    std::vector<std::int16_t> result(bytes.size() / 2);
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = static_cast<std::int16_t>(std::to_integer<unsigned>(bytes[2 * i]) |
                                              std::to_integer<unsigned>(bytes[2 * i + 1]) << 8U);
    }
    return result;
}

}  // namespace zzp::testkit
