// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/sound/pulse_context.h"

struct pa_context;
struct pa_mainloop_api;
struct pa_operation;
struct pa_proplist;
struct pa_sample_spec;
struct pa_stream;
struct pa_time_event;

namespace zzp {

class WaveFile;

// One waited cue, played through a playback stream of its own. Its end is
// told when the server's timing for the stream says the cue's last sample
// has been heard, unless the server confirms the drain before: a sink nothing
// else plays on renders seconds ahead and confirms only at its next render.
// The stream is disconnected at that end, so between cues nothing stays
// attached to the sink.
class CueStream {
public:
    // Starts connecting; tells `events` when the cue starts and ends.
    CueStream(pa_mainloop_api* loop, pa_context* context, const std::string& name, const pa_sample_spec& layout,
              pa_proplist* properties, std::shared_ptr<const WaveFile> wave, std::uint64_t ticket,
              PulseContext::Events& events);
    // Cuts the cue off if it is still playing.
    ~CueStream();
    CueStream(const CueStream&) = delete;
    CueStream& operator=(const CueStream&) = delete;

private:
    static void onState(pa_stream* stream, void* self);
    static void onStarted(pa_stream* stream, void* self);
    static void onTiming(pa_stream* stream, int success, void* self);
    static void onDrained(pa_stream* stream, int success, void* self);
    void writeAll();
    void endIn(std::chrono::microseconds left);
    void end();
    void forgetRequests();

    pa_mainloop_api* loop_;
    std::shared_ptr<const WaveFile> wave_;
    std::uint64_t ticket_;
    PulseContext::Events& events_;
    pa_stream* stream_ = nullptr;
    // Held so that their answers are never told to a stream that is gone.
    pa_operation* drain_ = nullptr;
    pa_operation* timing_ = nullptr;
    pa_time_event* endTimer_ = nullptr;
    bool ended_ = false;
};

}  // namespace zzp
