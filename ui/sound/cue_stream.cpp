// SPDX-License-Identifier: MIT

#include "ui/sound/cue_stream.h"

#include <pulse/mainloop-api.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>

#include <chrono>
#include <utility>

#include "ui/sound/wave_file.h"

namespace zzp {
namespace {

// More latency than any sink runs at, so the stream never asks its sink to
// run shorter than it does. A sink asked for less than it has already
// rendered ahead can take back only that much, and would start the cue only
// once the rest has played: seconds late on a sink nothing else plays on.
constexpr std::chrono::seconds kLeaveSinkLatency{10};

void forget(pa_operation*& operation) {
    if (operation == nullptr) return;
    pa_operation_cancel(operation);
    pa_operation_unref(std::exchange(operation, nullptr));
}

}  // namespace

CueStream::CueStream(pa_mainloop_api* loop, pa_context* context, const std::string& name, const pa_sample_spec& layout,
                     pa_proplist* properties, std::shared_ptr<const WaveFile> wave, std::uint64_t ticket,
                     PulseContext::Events& events)
    : loop_(loop),
      wave_(std::move(wave)),
      ticket_(ticket),
      events_(events),
      stream_(pa_stream_new_with_proplist(context, name.c_str(), &layout, nullptr, properties)) {
    if (stream_ == nullptr) {
        end();
        return;
    }
    pa_stream_set_state_callback(stream_, &CueStream::onState, this);
    pa_stream_set_started_callback(stream_, &CueStream::onStarted, this);
    constexpr auto kServerDefault = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{kServerDefault, static_cast<std::uint32_t>(wave_->format().bytesFor(kLeaveSinkLatency)),
                                kServerDefault, kServerDefault, kServerDefault};
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) end();
}

CueStream::~CueStream() {
    forgetRequests();
    if (stream_ == nullptr) return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_started_callback(stream_, nullptr, nullptr);
    if (!ended_) pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
}

void CueStream::onState(pa_stream* stream, void* self) {
    auto& me = *static_cast<CueStream*>(self);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            me.writeAll();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            me.end();
            break;
        default:
            break;
    }
}

// The whole cue goes to the server at once; the drain asked for right after
// it starts the cue even when it is shorter than the server's prebuffer.
void CueStream::writeAll() {
    const auto samples = wave_->samples();
    if (pa_stream_write(stream_, samples.data(), samples.size(), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        end();
        return;
    }
    drain_ = pa_stream_drain(stream_, &CueStream::onDrained, this);
    if (drain_ == nullptr) end();
}

// Audio flows: ask the server where the cue stands.
void CueStream::onStarted(pa_stream* stream, void* self) {
    auto& me = *static_cast<CueStream*>(self);
    forget(me.timing_);
    me.timing_ = pa_stream_update_timing_info(stream, &CueStream::onTiming, self);
}

// The game is held no longer than the cue's length and the latency of the
// stream's sink. The cue ends when the server's timing says its last sample
// is heard (the stream's whole latency: the cue's last sample was written
// last), or when the server confirms the drain, whichever comes first.
void CueStream::onTiming(pa_stream* stream, int success, void* self) {
    auto& me = *static_cast<CueStream*>(self);
    const pa_timing_info* timing = success != 0 ? pa_stream_get_timing_info(stream) : nullptr;
    pa_usec_t latency = 0;
    int negative = 0;
    if (timing == nullptr || pa_stream_get_latency(stream, &latency, &negative) < 0) return;  // the drain ends it
    me.endIn(std::chrono::microseconds{negative != 0 ? 0 : static_cast<std::int64_t>(latency)});
    me.events_.streamStarted(me.ticket_, std::chrono::microseconds{static_cast<std::int64_t>(timing->sink_usec)});
}

void CueStream::endIn(std::chrono::microseconds left) {
    endTimer_ = pa_context_rttime_new(
        pa_stream_get_context(stream_), pa_rtclock_now() + static_cast<pa_usec_t>(left.count()),
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
            static_cast<CueStream*>(self)->end();
        },
        this);
}

void CueStream::onDrained(pa_stream*, int, void* self) { static_cast<CueStream*>(self)->end(); }

// Heard out, failed or refused alike: the stream lets go of the sink and the
// cue's wait ends.
void CueStream::end() {
    if (std::exchange(ended_, true)) return;
    forgetRequests();
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_started_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
    }
    events_.streamEnded(ticket_);
}

void CueStream::forgetRequests() {
    forget(drain_);
    forget(timing_);
    if (endTimer_ != nullptr) loop_->time_free(std::exchange(endTimer_, nullptr));
}

}  // namespace zzp
