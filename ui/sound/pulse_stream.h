// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstddef>
#include <span>

#include "ui/sound/sample_format.h"

struct pa_simple;

namespace zzp {

// One playback stream on the PulseAudio server, in one sample format.
// Every call blocks until the server answered, and throws PulseError when
// the connection failed; a failed stream is of no further use.
class PulseStream {
public:
    // Data is handed over in pieces this long, so the writer can notice a newer
    // cue within one piece.
    static constexpr std::chrono::milliseconds kChunk{10};
    // What the server keeps queued. Short, so a cut or a drain takes effect
    // promptly; the server's default is long enough to make drain return well
    // before the last sample is heard.
    static constexpr std::chrono::milliseconds kTargetLength{50};

    explicit PulseStream(const SampleFormat& format);
    ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    const SampleFormat& format() const { return format_; }
    std::size_t chunkBytes() const { return format_.bytesFor(kChunk); }

    // Returns once all of `bytes` is queued on the server.
    void write(std::span<const std::byte> bytes);
    // Returns once everything queued has been played.
    void drain();
    // Drops everything queued and not yet played.
    void flush();

private:
    SampleFormat format_;
    pa_simple* handle_ = nullptr;
};

}  // namespace zzp
