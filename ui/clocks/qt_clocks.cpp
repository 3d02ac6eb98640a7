// SPDX-License-Identifier: MIT

#include "ui/clocks/qt_clocks.h"

namespace zzp {

QtClocks::QtClocks() {
    for (std::size_t i = 0; i < kClocks; ++i) {
        const auto id = static_cast<ClockId>(i);
        PreciseTimer& clock = timer(id);
        clock.setInterval(designInterval(id));
        connect(&clock, &PreciseTimer::timeout, this, [this, id] {
            const int interval = timer(id).interval();
            const qint64 at = tickLog_.ticked(id);
            emit ticked(id);
            tickLog_.handlerDone(id, interval, at);
        });
    }
}

// The game switches a clock on only when it was off, so an active timer is
// never restarted here and its next tick stays due.
void QtClocks::clockSwitched(ClockId id, bool enabled) {
    if (enabled) {
        timer(id).start();
        tickLog_.started(id);
    } else {
        timer(id).stop();
    }
}

void QtClocks::intervalChanged(ClockId id, int intervalMs) {
    // Like any timer's, a running clock's count starts again at a new interval.
    timer(id).setInterval(intervalMs);
    if (timer(id).isActive()) tickLog_.started(id);
}

void QtClocks::park(ClockId id, bool parked) {
    PreciseTimer& clock = timer(id);
    if (!clock.isActive() || clock.isParked() == parked) return;
    clock.setParked(parked);
    // The first tick after the park is measured from the beat before it.
    if (!parked) tickLog_.started(id, clock.nsSinceBeat());
}

void QtClocks::stopAll() {
    for (PreciseTimer& clock : timers_) clock.stop();
}

}  // namespace zzp
