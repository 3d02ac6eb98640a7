// SPDX-License-Identifier: MIT

#include "ui/sound/wave_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/sound/wave_file_error.h"

namespace zzp {
namespace {

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kPlainFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Offset of the sub-format GUID in an extensible fmt chunk; its first two
// bytes carry the real format tag.
constexpr std::size_t kSubFormatOffset = 24;
constexpr std::array<std::uint16_t, 2> kBitDepths{8, 16};
constexpr std::uint16_t kMaxChannels = 2;
constexpr std::uint32_t kMinRate = 4'000;
constexpr std::uint32_t kMaxRate = 192'000;
// Cues are short; anything bigger is not one of ours and is not worth the memory.
constexpr std::uintmax_t kMaxFileBytes = 16U << 20U;

std::uint16_t u16At(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) | std::to_integer<unsigned>(b[at + 1]) << 8U);
}

std::uint32_t u32At(std::span<const std::byte> b, std::size_t at) {
    return std::uint32_t{u16At(b, at)} | std::uint32_t{u16At(b, at + 2)} << 16U;
}

bool tagAt(std::span<const std::byte> b, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::byte x) { return std::to_integer<char>(x) == c; });
}

struct Chunk {
    std::size_t at = 0;  // first byte of the chunk's body
    std::size_t size = 0;
};

// The chunk named `tag`, searched from `from` on; the body must fit the file.
std::optional<Chunk> findChunk(std::span<const std::byte> b, std::size_t from, std::string_view tag) {
    while (from + kChunkHeaderBytes <= b.size()) {
        const Chunk chunk{from + kChunkHeaderBytes, u32At(b, from + 4)};
        if (chunk.size > b.size() - chunk.at) {
            throw WaveFileError("chunk '" + std::string(reinterpret_cast<const char*>(&b[from]), 4) +
                                "' runs past the end of the file");
        }
        if (tagAt(b, from, tag)) {
            return chunk;
        }
        from = chunk.at + chunk.size + (chunk.size & 1U);  // bodies are padded to even sizes
    }
    return std::nullopt;
}

std::uint16_t formatTag(std::span<const std::byte> body) {
    const auto tag = u16At(body, 0);
    if (tag != kFormatExtensible) {
        return tag;
    }
    if (body.size() < kExtensibleFormatBytes) {
        throw WaveFileError("extensible format chunk is too short");
    }
    return u16At(body, kSubFormatOffset);
}

SampleFormat parseFormat(std::span<const std::byte> body) {
    if (body.size() < kPlainFormatBytes) {
        throw WaveFileError("format chunk is too short");
    }
    if (formatTag(body) != kFormatPcm) {
        throw WaveFileError("not integer PCM");
    }
    const SampleFormat format{u32At(body, 4), u16At(body, 2), u16At(body, 14)};
    if (std::ranges::find(kBitDepths, format.bitsPerSample) == kBitDepths.end()) {
        throw WaveFileError("unsupported sample size of " + std::to_string(format.bitsPerSample) + " bits");
    }
    if (format.channels == 0 || format.channels > kMaxChannels) {
        throw WaveFileError("unsupported channel count " + std::to_string(format.channels));
    }
    if (format.rate < kMinRate || format.rate > kMaxRate) {
        throw WaveFileError("unsupported sample rate " + std::to_string(format.rate));
    }
    if (u16At(body, 12) != format.bytesPerFrame()) {
        throw WaveFileError("block alignment does not match the sample layout");
    }
    return format;
}

}  // namespace

WaveFile::WaveFile(SampleFormat format, std::vector<std::byte> samples)
    : format_(format), samples_(std::move(samples)) {}

WaveFile WaveFile::parse(std::span<const std::byte> bytes) {
    if (bytes.size() < kRiffHeaderBytes || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        throw WaveFileError("not a RIFF/WAVE file");
    }
    const auto fmt = findChunk(bytes, kRiffHeaderBytes, "fmt ");
    if (!fmt) {
        throw WaveFileError("no format chunk");
    }
    const auto format = parseFormat(bytes.subspan(fmt->at, fmt->size));
    const auto data = findChunk(bytes, fmt->at + fmt->size + (fmt->size & 1U), "data");
    if (!data) {
        throw WaveFileError("no data chunk after the format chunk");
    }
    const auto wholeFrames = data->size - data->size % format.bytesPerFrame();
    if (wholeFrames == 0) {
        throw WaveFileError("no samples");
    }
    const auto body = bytes.subspan(data->at, wholeFrames);
    return WaveFile(format, std::vector<std::byte>(body.begin(), body.end()));
}

WaveFile WaveFile::load(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        throw WaveFileError(file.string() + ": " + error.message());
    }
    if (size > kMaxFileBytes) {
        throw WaveFileError(file.string() + ": too large for a sound cue");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw WaveFileError(file.string() + ": cannot be read");
    }
    try {
        return parse(bytes);
    } catch (const WaveFileError& e) {
        throw WaveFileError(file.string() + ": " + e.what());
    }
}

}  // namespace zzp
