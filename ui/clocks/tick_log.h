// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <vector>

#include "core/clock.h"

namespace zzp {

// For the benchmarks: when ZZP_TICK_LOG names a file, every tick's real
// period (from the clock's last start or last tick) and its handler's time
// are kept and written there when the program ends, one line a tick:
// CLOCK INTERVAL_MS PERIOD_US HANDLER_US.
class TickLog {
public:
    TickLog();
    ~TickLog();
    TickLog(const TickLog&) = delete;
    TickLog& operator=(const TickLog&) = delete;

    bool enabled() const { return !path_.isEmpty(); }
    // The clock started `agoNs` before now.
    void started(ClockId id, qint64 agoNs = 0);
    // Returns the moment of the tick, for handlerDone.
    qint64 ticked(ClockId id);
    void handlerDone(ClockId id, int intervalMs, qint64 tickedAt);

private:
    struct Tick {
        ClockId id;
        int intervalMs;
        qint64 periodNs;
        qint64 handlerNs;
    };

    QString path_;
    QElapsedTimer clock_;
    std::array<qint64, kClocks> lastDue_{};
    std::array<qint64, kClocks> lastPeriod_{};
    std::vector<Tick> ticks_;
};

}  // namespace zzp
