// SPDX-License-Identifier: MIT

#include "ui/sound/cue_channel.h"

#include <algorithm>
#include <utility>

namespace zzp {

std::uint64_t CueChannel::post(std::shared_ptr<const WaveFile> wave, bool wait) {
    const std::scoped_lock lock(mutex_);
    pending_ = Cue{std::move(wave), wait, ++lastTicket_, std::chrono::steady_clock::now()};
    if (link_ == Link::Unavailable) {
        link_ = Link::Connecting;
    }
    changed_.notify_all();
    return lastTicket_;
}

void CueChannel::awaitPlayed(std::uint64_t ticket, std::chrono::milliseconds connectGrace,
                             std::chrono::microseconds playBound) {
    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::now() + connectGrace;
    bool playing = false;
    while (!stalled_ && finished_ < ticket && link_ != Link::Unavailable) {
        if (link_ == Link::Ready && !std::exchange(playing, true)) {
            deadline = std::chrono::steady_clock::now() + playBound;
        }
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            stalled_ = finished_ < ticket;
        }
    }
}

void CueChannel::requestStop() {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

bool CueChannel::awaitWorkerExit(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return exited_; });
}

std::optional<Cue> CueChannel::nextCue() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
    if (stopping_) {
        return std::nullopt;
    }
    return std::exchange(pending_, std::nullopt);
}

bool CueChannel::superseded() const {
    const std::scoped_lock lock(mutex_);
    return stopping_ || pending_.has_value();
}

void CueChannel::setLink(Link link) {
    const std::scoped_lock lock(mutex_);
    link_ = link;
    stalled_ = false;
    changed_.notify_all();
}

void CueChannel::finish(std::uint64_t ticket) {
    const std::scoped_lock lock(mutex_);
    finished_ = std::max(finished_, ticket);
    stalled_ = false;
    changed_.notify_all();
}

void CueChannel::workerExited() {
    const std::scoped_lock lock(mutex_);
    exited_ = true;
    changed_.notify_all();
}

}  // namespace zzp
