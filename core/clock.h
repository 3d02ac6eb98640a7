// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zzp {

enum class ClockId { Timer1, Timer2, Timer3, TitleTimer1 };

inline constexpr std::size_t kClocks = static_cast<std::size_t>(ClockId::TitleTimer1) + 1;

// Each clock's interval in milliseconds when its window is created; the
// main window's load then sets Timer1 to 120.
inline constexpr auto kDesignIntervals = std::to_array({150, 100, 100, 100});
static_assert(kDesignIntervals.size() == kClocks, "an interval for each clock");

inline constexpr int designInterval(ClockId id) { return kDesignIntervals[static_cast<std::size_t>(id)]; }

// Each clock's name as scripts, state dumps and the tick log write it.
inline constexpr auto kClockNames = std::to_array<std::string_view>({"Timer1", "Timer2", "Timer3", "title.Timer1"});
static_assert(kClockNames.size() == kClocks, "a name for each clock");

inline constexpr std::string_view clockName(ClockId id) { return kClockNames[static_cast<std::size_t>(id)]; }

inline constexpr std::optional<ClockId> clockNamed(std::string_view name) {
    for (std::size_t i = 0; i < kClocks; ++i) {
        if (kClockNames[i] == name) return static_cast<ClockId>(i);
    }
    return std::nullopt;
}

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
    Clock(ClockId id, ClockPort& port) : id_(id), interval_(designInterval(id)), port_(&port) {}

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
