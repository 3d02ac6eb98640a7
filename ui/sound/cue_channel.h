// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/sound/cue_request.h"
#include "ui/sound/steady_wait_clock.h"
#include "ui/sound/wait_clock.h"
#include "ui/sound/wave_file.h"

namespace zzp {

// What the game thread and the sound worker share. Only the newest cue is
// kept: a cue that has not started yet when another one comes is dropped,
// just as a playing one is cut.
class CueChannel {
public:
    enum class Link { Connecting, Ready, Unavailable };

    // The game's waits are measured on `clock`.
    explicit CueChannel(WaitClock& clock = SteadyWaitClock::instance());
    ~CueChannel();
    CueChannel(const CueChannel&) = delete;
    CueChannel& operator=(const CueChannel&) = delete;

    // --- game side ---
    // Queues a cue and returns its ticket. A cue sent while the server is
    // unavailable makes the worker try to connect again.
    std::uint64_t post(std::string name, std::shared_ptr<const WaveFile> wave, bool wait);
    // Asks for a cue to be made ready to play, before it is first needed.
    void prepare(std::string name, std::shared_ptr<const WaveFile> wave);
    // Blocks until the cue with `ticket` has played out or the server is found
    // unavailable. Until the server has started the cue the wait is bounded
    // by `startGrace`, counted afresh once the connection is ready; from then
    // on by `length` plus the latency the server reported for the cue's
    // stream. A wait that ran out before the cue started marks the server
    // stalled: later calls do not wait at all until the worker shows it is
    // alive again, so a hung server costs the game one bounded pause and not
    // one per cue. A started cue whose end comes late only ends its own wait.
    void awaitPlayed(std::uint64_t ticket, std::chrono::milliseconds startGrace, std::chrono::microseconds length);
    void requestStop();
    // True when the worker left its loop within `bound`.
    bool awaitWorkerExit(std::chrono::milliseconds bound);

    // --- worker side ---
    // Readable while a cue or the stop waits to be taken: the worker's main
    // loop sleeps on it.
    int wakeFd() const { return wakeFd_; }
    // The newest cue not taken yet, if any; never blocks.
    std::optional<CueRequest> takeCue();
    // The cues asked to be prepared since the last call.
    std::vector<CueRequest> takePrepared();
    bool stopping() const;
    void setLink(Link link);
    // The server started the cue with `ticket`; it reports `latency` for its
    // stream: the time from now until what is played now is heard.
    void started(std::uint64_t ticket, std::chrono::microseconds latency);
    void finish(std::uint64_t ticket);
    void workerExited();

private:
    void wake();

    WaitClock& clock_;
    int wakeFd_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<CueRequest> pending_;
    std::vector<CueRequest> toPrepare_;
    std::uint64_t lastTicket_ = 0;
    std::uint64_t started_ = 0;
    std::chrono::microseconds latency_{0};
    std::uint64_t finished_ = 0;
    Link link_ = Link::Connecting;
    bool stalled_ = false;
    bool stopping_ = false;
    bool exited_ = false;
};

}  // namespace zzp
