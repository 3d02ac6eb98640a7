// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace zzp {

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

signals:
    void timeout();

private:
    void arm(bool on);
    void expired();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    int intervalMs_ = 0;
    bool active_ = false;
};

}  // namespace zzp
