// SPDX-License-Identifier: MIT

#include "ui/sound/cue_channel.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace zzp {

CueChannel::CueChannel(WaitClock& clock) : clock_(clock), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "zzp sound: no event descriptor");
}

CueChannel::~CueChannel() { ::close(wakeFd_); }

std::uint64_t CueChannel::post(std::string name, std::shared_ptr<const WaveFile> wave, bool wait) {
    const std::scoped_lock lock(mutex_);
    pending_ = CueRequest{std::move(name), std::move(wave), wait, ++lastTicket_, std::chrono::steady_clock::now()};
    if (link_ == Link::Unavailable) {
        link_ = Link::Connecting;
    }
    wake();
    return lastTicket_;
}

void CueChannel::prepare(std::string name, std::shared_ptr<const WaveFile> wave) {
    const std::scoped_lock lock(mutex_);
    toPrepare_.push_back(CueRequest{std::move(name), std::move(wave)});
    wake();
}

void CueChannel::awaitPlayed(std::uint64_t ticket, std::chrono::milliseconds startGrace,
                             std::chrono::microseconds length) {
    std::unique_lock lock(mutex_);
    auto deadline = clock_.now() + startGrace;
    bool connected = false;
    bool playing = false;
    while (!stalled_ && finished_ < ticket && link_ != Link::Unavailable) {
        if (!playing && started_ >= ticket) {
            playing = true;
            deadline = clock_.now() + length + latency_;
        } else if (!playing && link_ == Link::Ready && !std::exchange(connected, true)) {
            deadline = clock_.now() + startGrace;
        }
        if (clock_.waitUntil(changed_, lock, deadline) != std::cv_status::timeout) continue;
        // Heard to its end by the server's own reckoning; only its news is late.
        if (playing) return;
        if (started_ < ticket) stalled_ = finished_ < ticket;
    }
}

void CueChannel::requestStop() {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    wake();
}

bool CueChannel::awaitWorkerExit(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return exited_; });
}

std::optional<CueRequest> CueChannel::takeCue() {
    const std::scoped_lock lock(mutex_);
    std::uint64_t count = 0;
    while (::read(wakeFd_, &count, sizeof count) > 0) {}
    if (stopping_) {
        return std::nullopt;
    }
    return std::exchange(pending_, std::nullopt);
}

std::vector<CueRequest> CueChannel::takePrepared() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(toPrepare_, {});
}

bool CueChannel::stopping() const {
    const std::scoped_lock lock(mutex_);
    return stopping_;
}

void CueChannel::setLink(Link link) {
    const std::scoped_lock lock(mutex_);
    // Only news ends a stall: a sound thread that starts late and says again
    // that it is connecting must not make the next waiting cue wait again.
    if (link == link_) return;
    link_ = link;
    stalled_ = false;
    changed_.notify_all();
}

void CueChannel::started(std::uint64_t ticket, std::chrono::microseconds latency) {
    const std::scoped_lock lock(mutex_);
    started_ = std::max(started_, ticket);
    latency_ = latency;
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

// Called with the lock held.
void CueChannel::wake() {
    const std::uint64_t one = 1;
    // The counter only fails to grow when it is already far from zero, which
    // wakes the worker just the same.
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

}  // namespace zzp
