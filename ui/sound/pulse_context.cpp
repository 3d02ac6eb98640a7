// SPDX-License-Identifier: MIT

#include "ui/sound/pulse_context.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <utility>

#include "ui/sound/cue_stream.h"
#include "ui/sound/pulse_error.h"
#include "ui/sound/wave_file.h"

namespace zzp {
namespace {

constexpr const char* kClientName = "Zing!Zing!Pom";

struct BitDepthFormat {
    std::uint16_t bits;
    pa_sample_format_t format;
};
constexpr std::array kBitDepthFormats{
    BitDepthFormat{8, PA_SAMPLE_U8},
    BitDepthFormat{16, PA_SAMPLE_S16LE},
};

// Wave files are read only in the layouts listed here.
pa_sample_spec serverSampleLayout(const SampleFormat& format) {
    const auto* match = std::ranges::find(kBitDepthFormats, format.bitsPerSample, &BitDepthFormat::bits);
    return {match->format, format.rate, static_cast<std::uint8_t>(format.channels)};
}

// Every request's operation is dropped at once: its answer comes by callback.
void release(pa_operation* operation) {
    if (operation != nullptr) pa_operation_unref(operation);
}

std::string why(pa_context* context) {
    const int error = pa_context_errno(context);
    // A server that closed the connection in order leaves no error code.
    return error == PA_OK ? "the sound server went away" : pa_strerror(error);
}

// The server takes only letters, digits, '_', '-' and '.' in a sample's name,
// at most 128 of them, and the game names its cues by their whole paths: the
// file's own name, cleaned, and a hash of the path keep each cue apart.
std::string sampleName(const std::string& file) {
    std::string base = file.substr(file.find_last_of('/') + 1).substr(0, 64);
    std::ranges::replace_if(
        base, [](unsigned char c) { return !std::isalnum(c) && c != '_' && c != '-' && c != '.'; }, '_');
    return "zingzingpom-" + base + "-" + std::to_string(std::hash<std::string>{}(file));
}

}  // namespace

struct PulseContext::Upload {
    PulseContext& owner;
    std::string name;
    std::shared_ptr<const WaveFile> wave;
    pa_stream* stream = nullptr;
    std::size_t sent = 0;
};

PulseContext::PulseContext(pa_mainloop_api* loop, Events& events)
    : loop_(loop), events_(events), context_(pa_context_new(loop, kClientName)), cueProperties_(pa_proplist_new()) {
    if (context_ == nullptr) throw PulseError("cannot make a sound server connection");
    pa_proplist_sets(cueProperties_, PA_PROP_MEDIA_ROLE, "game");
    pa_context_set_state_callback(context_, &PulseContext::onState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        const std::string reason = why(context_);
        pa_context_unref(context_);
        pa_proplist_free(cueProperties_);
        throw PulseError("cannot connect to the sound server: " + reason);
    }
}

PulseContext::~PulseContext() {
    stream_.reset();
    if (upload_) {
        pa_stream_set_state_callback(upload_->stream, nullptr, nullptr);
        pa_stream_set_write_callback(upload_->stream, nullptr, nullptr);
        pa_stream_disconnect(upload_->stream);
        pa_stream_unref(upload_->stream);
    }
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    pa_proplist_free(cueProperties_);
}

void PulseContext::onState(pa_context* context, void* self) {
    auto& owner = *static_cast<PulseContext*>(self);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            // Only the ends of sounds are needed; they come as removed sink inputs.
            pa_context_set_subscribe_callback(
                context,
                [](pa_context* c, pa_subscription_event_type_t type, std::uint32_t index, void* me) {
                    onEvent(c, static_cast<int>(type), index, me);
                },
                self);
            release(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
            owner.events_.ready();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            owner.events_.lost("cannot reach the sound server: " + why(context));
            break;
        default:
            break;
    }
}

void PulseContext::onEvent(pa_context*, int type, std::uint32_t index, void* self) {
    if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
        static_cast<PulseContext*>(self)->events_.ended(index);
    }
}

void PulseContext::upload(const std::string& name, std::shared_ptr<const WaveFile> wave) {
    const pa_sample_spec layout = serverSampleLayout(wave->format());
    const std::size_t bytes = wave->samples().size();
    upload_ = std::make_unique<Upload>(Upload{*this, name, std::move(wave)});
    upload_->stream = pa_stream_new_with_proplist(context_, sampleName(name).c_str(), &layout, nullptr, cueProperties_);
    if (upload_->stream == nullptr) {
        upload_.reset();
        events_.uploaded(name, false);
        return;
    }
    pa_stream_set_state_callback(upload_->stream, &PulseContext::onUploadState, upload_.get());
    pa_stream_set_write_callback(upload_->stream, &PulseContext::onUploadWrite, upload_.get());
    if (pa_stream_connect_upload(upload_->stream, bytes) < 0) endUpload(false);
}

// The server asks for the samples piece by piece; once it has them all, the
// stream turns into the cached sample and ends.
void PulseContext::onUploadWrite(pa_stream* stream, std::size_t bytes, void* self) {
    auto& upload = *static_cast<Upload*>(self);
    const auto samples = upload.wave->samples();
    const std::size_t piece = std::min(bytes, samples.size() - upload.sent);
    if (piece > 0 && pa_stream_write(stream, samples.data() + upload.sent, piece, nullptr, 0, PA_SEEK_RELATIVE) == 0) {
        upload.sent += piece;
    }
    if (upload.sent == samples.size()) {
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_finish_upload(stream);
    }
}

void PulseContext::onUploadState(pa_stream* stream, void* self) {
    auto& upload = *static_cast<Upload*>(self);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_TERMINATED:
            upload.owner.endUpload(true);
            break;
        case PA_STREAM_FAILED:
            upload.owner.endUpload(false);
            break;
        default:
            break;
    }
}

void PulseContext::endUpload(bool ok) {
    const std::string name = upload_->name;
    pa_stream_set_state_callback(upload_->stream, nullptr, nullptr);
    pa_stream_set_write_callback(upload_->stream, nullptr, nullptr);
    pa_stream_unref(upload_->stream);
    upload_.reset();
    events_.uploaded(name, ok);
}

void PulseContext::play(const std::string& name, std::uint64_t ticket) {
    pa_operation* operation = pa_context_play_sample_with_proplist(
        context_, sampleName(name).c_str(), nullptr, PA_VOLUME_INVALID, cueProperties_, &PulseContext::onStarted, this);
    if (operation == nullptr) {
        events_.started(ticket, kNoSinkInput);
        return;
    }
    starting_.push_back(ticket);
    release(operation);
}

void PulseContext::onStarted(pa_context*, std::uint32_t sinkInput, void* self) {
    auto& owner = *static_cast<PulseContext*>(self);
    const std::uint64_t ticket = owner.starting_.front();
    owner.starting_.pop_front();
    owner.events_.started(ticket, sinkInput);
}

void PulseContext::stop(std::uint32_t sinkInput) {
    release(pa_context_kill_sink_input(context_, sinkInput, nullptr, nullptr));
}

void PulseContext::stream(const std::string& name, std::shared_ptr<const WaveFile> wave, std::uint64_t ticket) {
    stream_.reset();
    const pa_sample_spec layout = serverSampleLayout(wave->format());
    stream_ = std::make_unique<CueStream>(loop_, context_, sampleName(name), layout, cueProperties_, std::move(wave),
                                          ticket, events_);
}

void PulseContext::stopStream() { stream_.reset(); }

}  // namespace zzp
