// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zzp::testkit {

// Splits mono 16-bit samples into 10 ms windows and tells which of them are
// clearly audible (RMS above about -40 dBFS).
std::vector<bool> audibleWindows(std::span<const std::int16_t> samples, std::uint32_t rate);
std::size_t audibleCount(std::span<const std::int16_t> samples, std::uint32_t rate);
// The samples of a 16-bit little-endian mono wave body.
std::vector<std::int16_t> toSamples(std::span<const std::byte> bytes);

}  // namespace zzp::testkit
