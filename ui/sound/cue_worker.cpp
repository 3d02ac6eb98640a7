// SPDX-License-Identifier: MIT

#include "ui/sound/cue_worker.h"

#include <pulse/mainloop.h>

#include <chrono>
#include <string>
#include <utility>

#include "ui/sound/pulse_error.h"
#include "ui/sound/sound_log.h"

namespace zzp {
namespace {

// A cue that could not start this soon after the game asked for it (the
// server took that long to answer) no longer belongs to what is on screen.
constexpr std::chrono::milliseconds kStaleAfter{250};

bool stale(const CueRequest& cue) { return std::chrono::steady_clock::now() - cue.asked > kStaleAfter; }

}  // namespace

CueWorker::CueWorker(std::shared_ptr<CueChannel> channel) : channel_(std::move(channel)), loop_(pa_mainloop_new()) {}

CueWorker::~CueWorker() {
    context_.reset();
    pa_mainloop_free(loop_);
}

void CueWorker::run() {
    pa_mainloop_api* api = pa_mainloop_get_api(loop_);
    pa_io_event* wake = api->io_new(
        api, channel_->wakeFd(), PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self) {
            static_cast<CueWorker*>(self)->take();
        },
        this);
    connect();
    while (!channel_->stopping()) {
        if (lostWhy_) {
            drop(*std::exchange(lostWhy_, std::nullopt));
            continue;
        }
        if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) break;
    }
    api->io_free(wake);
    context_.reset();
    channel_->workerExited();
}

void CueWorker::take() {
    for (CueRequest& wave : channel_->takePrepared()) prepared_.push_back(std::move(wave));
    auto cue = channel_->takeCue();
    if (!cue) {
        advance();
        return;
    }
    cut();
    next_ = std::move(cue);
    retried_ = false;
    advance();
}

// A new cue cuts off the one still playing, as a new sound does on any player.
void CueWorker::cut() {
    if (!playing_) return;
    if (context_ && playing_->wait) context_->stopStream();
    if (context_ && playing_->sinkInput != PulseContext::kNoSinkInput) context_->stop(playing_->sinkInput);
    playing_.reset();
}

// Takes the newest cue as far as the connection allows: connect, then stream
// a waited cue, or put a cue not waited for into the cache and play it there.
void CueWorker::advance() {
    if (!next_) {
        prepareNext();
        return;
    }
    if (!context_ && !lostWhy_) connect();
    if (!ready_ || (uploading_ && !next_->wait)) return;
    if (stale(*next_) || !next_->wave) {
        channel_->finish(next_->ticket);
        next_.reset();
        return;
    }
    if (next_->wait) {
        playing_ = Playing{next_->ticket, true};
        const CueRequest cue = *std::exchange(next_, std::nullopt);
        context_->stream(cue.name, cue.wave, cue.ticket);
        return;
    }
    if (!cached_.contains(next_->name)) {
        uploading_ = true;
        context_->upload(next_->name, next_->wave);
        return;
    }
    playing_ = Playing{next_->ticket, next_->wait};
    const std::string name = std::exchange(next_, std::nullopt)->name;
    context_->play(name, playing_->ticket);
}

// Between cues, the samples asked for ahead go into the cache one by one, so
// that the first play of each costs no more than a later one.
void CueWorker::prepareNext() {
    if (!ready_ || uploading_) return;
    while (!prepared_.empty() && (!prepared_.front().wave || cached_.contains(prepared_.front().name))) {
        prepared_.pop_front();
    }
    if (prepared_.empty()) return;
    uploading_ = true;
    context_->upload(prepared_.front().name, prepared_.front().wave);
}

void CueWorker::connect() {
    ready_ = false;
    channel_->setLink(CueChannel::Link::Connecting);
    try {
        PulseContext::Events& events = *this;
        context_ = std::make_unique<PulseContext>(pa_mainloop_get_api(loop_), events);
    } catch (const PulseError& error) {
        lostWhy_ = error.what();
    }
}

// The connection is gone. A cue that had not started gets one new connection,
// which covers a server that was restarted since the last cue; anything else
// waits for the next cue to try again.
void CueWorker::drop(const std::string& why) {
    context_.reset();
    ready_ = false;
    uploading_ = false;
    cached_.clear();
    playing_.reset();
    if (!std::exchange(outageReported_, true)) {
        reportSoundProblem(why + "; cues stay silent until it answers");
    }
    if (next_ && !std::exchange(retried_, true)) {
        connect();
        return;
    }
    if (next_) channel_->finish(std::exchange(next_, std::nullopt)->ticket);
    channel_->setLink(CueChannel::Link::Unavailable);
}

void CueWorker::ready() {
    ready_ = true;
    outageReported_ = false;
    channel_->setLink(CueChannel::Link::Ready);
    advance();
}

void CueWorker::lost(const std::string& why) {
    ready_ = false;
    lostWhy_ = why;
}

void CueWorker::uploaded(const std::string& name, bool ok) {
    uploading_ = false;
    if (!prepared_.empty() && prepared_.front().name == name) prepared_.pop_front();
    if (ok) {
        cached_.insert(name);
    } else {
        reportSoundProblem("the sound server did not take " + name + "; this cue stays silent");
        if (next_ && next_->name == name) channel_->finish(std::exchange(next_, std::nullopt)->ticket);
    }
    advance();
}

// A cue not waited for is done once it plays; one cut off before the server
// answered is stopped now.
void CueWorker::started(std::uint64_t ticket, std::uint32_t sinkInput) {
    if (!playing_ || playing_->ticket != ticket) {
        if (sinkInput != PulseContext::kNoSinkInput) context_->stop(sinkInput);
        return;
    }
    channel_->finish(ticket);
    playing_->sinkInput = sinkInput;
    if (sinkInput == PulseContext::kNoSinkInput) playing_.reset();
}

void CueWorker::ended(std::uint32_t sinkInput) {
    if (playing_ && playing_->sinkInput == sinkInput) playing_.reset();
}

// A waited cue is heard to its end within its length and this latency.
void CueWorker::streamStarted(std::uint64_t ticket, std::chrono::microseconds latency) {
    if (playing_ && playing_->ticket == ticket) channel_->started(ticket, latency);
}

void CueWorker::streamEnded(std::uint64_t ticket) {
    channel_->finish(ticket);
    if (playing_ && playing_->ticket == ticket) playing_.reset();
}

}  // namespace zzp
