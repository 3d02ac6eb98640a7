// SPDX-License-Identifier: MIT

#include "ui/clocks/tick_log.h"

#include <QFile>
#include <QTextStream>

namespace zzp {
namespace {

std::size_t slot(ClockId id) { return static_cast<std::size_t>(id); }

}  // namespace

TickLog::TickLog() : path_(qEnvironmentVariable("ZZP_TICK_LOG")) {
    if (enabled()) clock_.start();
}

TickLog::~TickLog() {
    if (!enabled()) return;
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning("zingzingpom: cannot write the tick log %s", qPrintable(path_));
        return;
    }
    QTextStream out(&file);
    for (const Tick& tick : ticks_) {
        out << QLatin1StringView(clockName(tick.id)) << ' ' << tick.intervalMs << ' ' << tick.periodNs / 1000 << ' '
            << tick.handlerNs / 1000 << '\n';
    }
}

void TickLog::started(ClockId id, qint64 agoNs) {
    if (enabled()) lastDue_[slot(id)] = clock_.nsecsElapsed() - agoNs;
}

qint64 TickLog::ticked(ClockId id) {
    if (!enabled()) return 0;
    const qint64 now = clock_.nsecsElapsed();
    lastPeriod_[slot(id)] = now - lastDue_[slot(id)];
    lastDue_[slot(id)] = now;
    return now;
}

void TickLog::handlerDone(ClockId id, int intervalMs, qint64 tickedAt) {
    if (!enabled()) return;
    ticks_.push_back({id, intervalMs, lastPeriod_[slot(id)], clock_.nsecsElapsed() - tickedAt});
}

}  // namespace zzp
