#pragma once

namespace zzp {

enum class ClockId { Timer1, Timer2, Timer3, TitleTimer1 };

// The platform's periodic timers. It hears only real changes: switching on a
// clock that is already on leaves its next tick due where it was.
class ClockPort {
public:
    virtual ~ClockPort() = default;
    virtual void clockSwitched(ClockId id, bool enabled) = 0;
    virtual void intervalChanged(ClockId id, int intervalMs) = 0;
};

class Clock {
public:
    Clock(ClockId id, int intervalMs, ClockPort& port) : id_(id), interval_(intervalMs), port_(&port) {}

    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }
    ClockId id() const { return id_; }

    void setEnabled(bool on) {
        if (on == enabled_) return;
        enabled_ = on;
        port_->clockSwitched(id_, on);
    }
    void setInterval(int intervalMs) {
        if (intervalMs == interval_) return;
        interval_ = intervalMs;
        port_->intervalChanged(id_, intervalMs);
    }

private:
    ClockId id_;
    int interval_;
    ClockPort* port_;
    bool enabled_ = false;
};

}  // namespace zzp
