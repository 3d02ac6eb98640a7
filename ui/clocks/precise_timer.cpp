// SPDX-License-Identifier: MIT

#include "ui/clocks/precise_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zzp {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

timespec fromNs(std::int64_t ns) {
    return {static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * kNsPerSecond + now.tv_nsec;
}

}  // namespace

std::int64_t nextBeatNs(std::int64_t originNs, std::int64_t nowNs, std::int64_t intervalNs) {
    const std::int64_t beats = nowNs <= originNs ? 1 : (nowNs - originNs) / intervalNs + 1;
    return originNs + beats * intervalNs;
}

PreciseTimer::PreciseTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0) qFatal("zingzingpom: no timer: %s", std::strerror(errno));
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PreciseTimer::expired);
}

PreciseTimer::~PreciseTimer() {
    delete notifier_;
    ::close(fd_);
}

void PreciseTimer::start() {
    active_ = true;
    parked_ = false;
    arm(true);
}

// A clock stopped by its own handler is most often started again before the
// handler ends; it is disarmed once the handler is over, if it still stands.
void PreciseTimer::stop() {
    active_ = false;
    parked_ = false;
    if (!ticking_) arm(false);
}

void PreciseTimer::setParked(bool parked) {
    if (!active_ || parked == parked_) return;
    parked_ = parked;
    const timespec period = fromNs(intervalNs());
    if (parked) {
        set(0, itimerspec{});
    } else {
        set(TFD_TIMER_ABSTIME, itimerspec{period, fromNs(nextBeatNs(originNs_, monotonicNs(), intervalNs()))});
    }
}

std::int64_t PreciseTimer::nsSinceBeat() const { return (monotonicNs() - originNs_) % intervalNs(); }

// A zero interval would disarm the timerfd; it fires at once instead.
std::int64_t PreciseTimer::intervalNs() const { return std::int64_t{intervalMs_ > 0 ? intervalMs_ : 1} * 1'000'000; }

void PreciseTimer::setInterval(int intervalMs) {
    intervalMs_ = intervalMs;
    if (active_ && !parked_) arm(true);
    if (parked_) originNs_ = monotonicNs();
}

void PreciseTimer::arm(bool on) {
    const timespec period = on ? fromNs(intervalNs()) : timespec{0, 0};
    originNs_ = monotonicNs();
    set(0, itimerspec{period, period});
}

// Setting a timerfd also clears its count of expirations, so an expiry from
// before the (re)arming never ticks.
void PreciseTimer::set(int flags, const itimerspec& setting) {
    // A clock that cannot be set would leave the game standing still unseen.
    if (timerfd_settime(fd_, flags, &setting, nullptr) != 0)
        qFatal("zingzingpom: cannot set a timer: %s", std::strerror(errno));
}

void PreciseTimer::expired() {
    std::uint64_t expirations = 0;
    if (::read(fd_, &expirations, sizeof expirations) <= 0 || parked_) return;
    // Stopped by a handler that is still running (it opened a window of its own).
    if (!active_) {
        arm(false);
        return;
    }
    ticking_ = true;
    emit timeout();
    ticking_ = false;
    if (!active_) arm(false);
}

}  // namespace zzp
