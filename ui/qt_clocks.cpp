#include "ui/qt_clocks.h"

namespace zzp {
namespace {

struct ClockStart {
    ClockId id;
    int intervalMs;
};

// The intervals the clocks are made with; the game reports only the changes
// it makes to them later.
constexpr std::array<ClockStart, kClocks> kStartIntervals{{
    {ClockId::Timer1, 150},
    {ClockId::Timer2, 100},
    {ClockId::Timer3, 100},
    {ClockId::TitleTimer1, 100},
}};

}  // namespace

QtClocks::QtClocks() {
    for (const ClockStart& start : kStartIntervals) {
        QTimer& clock = timer(start.id);
        clock.setTimerType(Qt::PreciseTimer);
        clock.setInterval(start.intervalMs);
        connect(&clock, &QTimer::timeout, this, [this, id = start.id] { emit ticked(id); });
    }
}

// The game switches a clock on only when it was off, so an active timer is
// never restarted here and its next tick stays due.
void QtClocks::clockSwitched(ClockId id, bool enabled) {
    if (enabled) {
        timer(id).start();
    } else {
        timer(id).stop();
    }
}

void QtClocks::intervalChanged(ClockId id, int intervalMs) { timer(id).setInterval(intervalMs); }

void QtClocks::stopAll() {
    for (QTimer& clock : timers_) clock.stop();
}

}  // namespace zzp
