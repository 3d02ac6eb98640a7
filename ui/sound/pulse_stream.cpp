// SPDX-License-Identifier: MIT

#include "ui/sound/pulse_stream.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "ui/sound/pulse_error.h"

namespace zzp {
namespace {

constexpr const char* kClientName = "Zing!Zing!Pom";
constexpr const char* kStreamName = "game cues";
constexpr std::uint32_t kServerDefault = static_cast<std::uint32_t>(-1);

struct BitDepthFormat {
    std::uint16_t bits;
    pa_sample_format_t format;
};
constexpr std::array kBitDepthFormats{
    BitDepthFormat{8, PA_SAMPLE_U8},
    BitDepthFormat{16, PA_SAMPLE_S16LE},
};

pa_sample_spec serverSampleLayout(const SampleFormat& format) {
    const auto* match = std::ranges::find(kBitDepthFormats, format.bitsPerSample, &BitDepthFormat::bits);
    if (match == kBitDepthFormats.end()) {
        throw PulseError("no stream format for " + std::to_string(format.bitsPerSample) + "-bit samples");
    }
    return {match->format, format.rate, static_cast<std::uint8_t>(format.channels)};
}

pa_buffer_attr bufferAttributes(const SampleFormat& format) {
    const auto chunk = static_cast<std::uint32_t>(format.bytesFor(PulseStream::kChunk));
    return {
        .maxlength = kServerDefault,
        .tlength = static_cast<std::uint32_t>(format.bytesFor(PulseStream::kTargetLength)),
        // Start as soon as the first piece arrives: a cue must never sit waiting
        // for more data than it has.
        .prebuf = chunk,
        .minreq = chunk,
        .fragsize = kServerDefault,
    };
}

void check(int result, int error, const char* what) {
    if (result < 0) {
        // A server that closed the connection in order leaves no error code.
        const char* why = error == PA_OK ? "the sound server went away" : pa_strerror(error);
        throw PulseError(std::string(what) + ": " + why);
    }
}

}  // namespace

PulseStream::PulseStream(const SampleFormat& format) : format_(format) {
    const auto layout = serverSampleLayout(format);
    const auto attributes = bufferAttributes(format);
    int error = 0;
    handle_ = pa_simple_new(nullptr, kClientName, PA_STREAM_PLAYBACK, nullptr, kStreamName, &layout, nullptr,
                            &attributes, &error);
    check(handle_ ? 0 : -1, error, "cannot connect to the sound server");
}

PulseStream::~PulseStream() { pa_simple_free(handle_); }

void PulseStream::write(std::span<const std::byte> bytes) {
    int error = 0;
    check(pa_simple_write(handle_, bytes.data(), bytes.size(), &error), error, "sound stream write failed");
}

void PulseStream::drain() {
    int error = 0;
    check(pa_simple_drain(handle_, &error), error, "sound stream drain failed");
}

void PulseStream::flush() {
    int error = 0;
    check(pa_simple_flush(handle_, &error), error, "sound stream flush failed");
}

}  // namespace zzp
