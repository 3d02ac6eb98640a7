// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <cstdint>

struct itimerspec;

namespace zzp {

// The first moment after `now` on the beat of a timer that started at
// `origin` with `interval`, all in nanoseconds.
std::int64_t nextBeatNs(std::int64_t originNs, std::int64_t nowNs, std::int64_t intervalNs);

// A repeating timer on a Linux timerfd. Qt's own timers round every wait of
// the event loop up to a whole millisecond, so a clock whose wait is
// recomputed after other events comes due up to a millisecond late; the
// kernel's timer keeps the game's clocks to their interval.
class PreciseTimer : public QObject {
    Q_OBJECT

public:
    PreciseTimer();
    ~PreciseTimer() override;
    PreciseTimer(const PreciseTimer&) = delete;
    PreciseTimer& operator=(const PreciseTimer&) = delete;

    // Starts or restarts: the first tick comes one interval from now.
    void start();
    void stop();
    void setInterval(int intervalMs);
    int interval() const { return intervalMs_; }
    bool isActive() const { return active_; }
    // A parked timer stays active but does not wake the program; let go, it
    // ticks on the beat it kept since it was last started, as if it had never
    // been parked. Starting or stopping it lets it go too.
    void setParked(bool parked);
    bool isParked() const { return parked_; }
    // How long ago its last beat was, running or parked.
    std::int64_t nsSinceBeat() const;

signals:
    void timeout();

private:
    void arm(bool on);
    void set(int flags, const itimerspec& setting);
    void expired();
    std::int64_t intervalNs() const;

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    int intervalMs_ = 0;
    bool active_ = false;
    bool parked_ = false;
    // Its handler is running.
    bool ticking_ = false;
    // When it was last armed, on the monotonic clock.
    std::int64_t originNs_ = 0;
};

}  // namespace zzp
