// SPDX-License-Identifier: MIT

#include "ui/precise_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zzp {
namespace {

timespec fromMs(int ms) { return {ms / 1000, static_cast<long>(ms % 1000) * 1000000L}; }

}  // namespace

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
    arm(true);
}

void PreciseTimer::stop() {
    active_ = false;
    arm(false);
}

void PreciseTimer::setInterval(int intervalMs) {
    intervalMs_ = intervalMs;
    if (active_) arm(true);
}

void PreciseTimer::arm(bool on) {
    // A zero interval would disarm the timerfd; it fires at once instead.
    const timespec period = on ? fromMs(intervalMs_ > 0 ? intervalMs_ : 1) : timespec{0, 0};
    const itimerspec setting{period, period};
    // A clock that cannot be set would leave the game standing still unseen.
    if (timerfd_settime(fd_, 0, &setting, nullptr) != 0)
        qFatal("zingzingpom: cannot set a timer: %s", std::strerror(errno));
    // An expiry from before the (re)arming must not tick.
    std::uint64_t expirations = 0;
    while (::read(fd_, &expirations, sizeof expirations) > 0) {}
}

void PreciseTimer::expired() {
    std::uint64_t expirations = 0;
    if (::read(fd_, &expirations, sizeof expirations) <= 0 || !active_) return;
    emit timeout();
}

}  // namespace zzp
