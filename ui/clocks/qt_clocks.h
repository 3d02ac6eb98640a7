// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <array>

#include "ui/clocks/platform_clocks.h"
#include "ui/clocks/precise_timer.h"
#include "ui/clocks/tick_log.h"

namespace zzp {

// The game's clocks as precise repeating timers, one per clock.
class QtClocks : public QObject, public PlatformClocks {
    Q_OBJECT

public:
    QtClocks();

    void clockSwitched(ClockId id, bool enabled) override;
    void intervalChanged(ClockId id, int intervalMs) override;

    PreciseTimer& timer(ClockId id) { return timers_[static_cast<std::size_t>(id)]; }
    // Stops every clock for good; the program is ending.
    void stopAll() override;
    void park(ClockId id, bool parked) override;

signals:
    void ticked(zzp::ClockId id);

private:
    std::array<PreciseTimer, kClocks> timers_;
    TickLog tickLog_;
};

}  // namespace zzp
