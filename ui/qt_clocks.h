#pragma once

#include <QObject>
#include <QTimer>

#include <array>

#include "core/clock.h"

namespace zzp {

inline constexpr std::size_t kClocks = static_cast<std::size_t>(ClockId::TitleTimer1) + 1;

// The game's clocks as precise repeating timers, one per clock.
class QtClocks : public QObject, public ClockPort {
    Q_OBJECT

public:
    QtClocks();

    void clockSwitched(ClockId id, bool enabled) override;
    void intervalChanged(ClockId id, int intervalMs) override;

    QTimer& timer(ClockId id) { return timers_[static_cast<std::size_t>(id)]; }
    // Stops every clock for good; the program is ending.
    void stopAll();

signals:
    void ticked(zzp::ClockId id);

private:
    std::array<QTimer, kClocks> timers_;
};

}  // namespace zzp
