// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ui/sound/cue_channel.h"
#include "ui/sound/cue_request.h"
#include "ui/sound/pulse_context.h"

struct pa_mainloop;

namespace zzp {

// Lives on the sound thread and owns the server connection: every server
// call happens here, never on the game's thread. Between cues the thread
// sleeps and nothing streams. A cue not waited for is played from the
// server's sample cache, where it is put as soon as the connection is ready;
// a waited cue through a low-latency stream of its own, so that its end is
// told on time even on a sink nothing else plays on.
class CueWorker final : private PulseContext::Events {
public:
    // Connects right away, so the first cue does not pay for it.
    explicit CueWorker(std::shared_ptr<CueChannel> channel);
    ~CueWorker() override;
    CueWorker(const CueWorker&) = delete;
    CueWorker& operator=(const CueWorker&) = delete;

    // Plays cues until the channel asks to stop.
    void run();

private:
    // A cue the server was asked to play.
    struct Playing {
        std::uint64_t ticket;
        bool wait;
        std::uint32_t sinkInput = PulseContext::kNoSinkInput;
    };

    void take();
    void cut();
    void advance();
    void prepareNext();
    void connect();
    void drop(const std::string& why);

    void ready() override;
    void lost(const std::string& why) override;
    void uploaded(const std::string& name, bool ok) override;
    void started(std::uint64_t ticket, std::uint32_t sinkInput) override;
    void ended(std::uint32_t sinkInput) override;
    void streamStarted(std::uint64_t ticket, std::chrono::microseconds latency) override;
    void streamEnded(std::uint64_t ticket) override;

    std::shared_ptr<CueChannel> channel_;
    pa_mainloop* loop_ = nullptr;
    std::unique_ptr<PulseContext> context_;
    bool ready_ = false;
    // Why the connection was lost, until the loop drops it: a context may not
    // be freed from inside its own callback.
    std::optional<std::string> lostWhy_;
    // The samples this connection has put into the cache, and the one on its way.
    std::set<std::string> cached_;
    bool uploading_ = false;
    // Cues to put into the cache before they are first played.
    std::deque<CueRequest> prepared_;
    // The newest cue, until it could be played.
    std::optional<CueRequest> next_;
    bool retried_ = false;
    std::optional<Playing> playing_;
    // One line per outage, not one per cue.
    bool outageReported_ = false;
};

}  // namespace zzp
