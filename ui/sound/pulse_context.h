// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

struct pa_context;
struct pa_mainloop_api;
struct pa_proplist;
struct pa_stream;

namespace zzp {

class CueStream;
class WaveFile;

// One connection to the PulseAudio server, run by the sound thread's main
// loop. No call blocks: the server's answers come later, through Events, from
// inside that loop. The cues not waited for are kept in the server's sample
// cache, so each costs one short request; a waited cue has a stream of its
// own for as long as it plays. Nothing streams between cues.
class PulseContext {
public:
    // A sink input index the server never gives.
    static constexpr std::uint32_t kNoSinkInput = static_cast<std::uint32_t>(-1);

    class Events {
    public:
        virtual ~Events() = default;
        virtual void ready() = 0;
        // The connection failed or was dropped; the context is of no further use.
        virtual void lost(const std::string& why) = 0;
        virtual void uploaded(const std::string& name, bool ok) = 0;
        // A cue from play() started as `sinkInput` (kNoSinkInput: it did not).
        virtual void started(std::uint64_t ticket, std::uint32_t sinkInput) = 0;
        // A sound from the sample cache came to its end or was stopped.
        virtual void ended(std::uint32_t sinkInput) = 0;
        // A cue from stream() began to play; the server reports `latency` for
        // its stream's sink: the time until what the sink plays now is heard.
        virtual void streamStarted(std::uint64_t ticket, std::chrono::microseconds latency) = 0;
        // A cue from stream() has been played to its end, or could not be.
        virtual void streamEnded(std::uint64_t ticket) = 0;
    };

    // Starts connecting; throws PulseError when it cannot even begin.
    PulseContext(pa_mainloop_api* loop, Events& events);
    ~PulseContext();
    PulseContext(const PulseContext&) = delete;
    PulseContext& operator=(const PulseContext&) = delete;

    // Puts `wave` into the sample cache as `name`; one upload at a time.
    void upload(const std::string& name, std::shared_ptr<const WaveFile> wave);
    // Plays the cached sample `name`: one request, and no stream.
    void play(const std::string& name, std::uint64_t ticket);
    void stop(std::uint32_t sinkInput);
    // Plays `wave` through a stream of its own, whose end is told when the
    // server's timing says it has been heard; cuts off the one streaming before.
    void stream(const std::string& name, std::shared_ptr<const WaveFile> wave, std::uint64_t ticket);
    void stopStream();

private:
    struct Upload;

    static void onState(pa_context* context, void* self);
    static void onStarted(pa_context* context, std::uint32_t sinkInput, void* self);
    static void onEvent(pa_context* context, int type, std::uint32_t index, void* self);
    static void onUploadState(pa_stream* stream, void* self);
    static void onUploadWrite(pa_stream* stream, std::size_t bytes, void* self);
    void endUpload(bool ok);

    pa_mainloop_api* loop_;
    Events& events_;
    pa_context* context_ = nullptr;
    pa_proplist* cueProperties_ = nullptr;
    std::unique_ptr<Upload> upload_;
    // The tickets of the plays asked for and not yet answered, in order: the
    // server answers requests in the order they were made.
    std::deque<std::uint64_t> starting_;
    std::unique_ptr<CueStream> stream_;
};

}  // namespace zzp
