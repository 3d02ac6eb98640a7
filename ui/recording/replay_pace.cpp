// SPDX-License-Identifier: MIT

#include "ui/recording/replay_pace.h"

#include <algorithm>

namespace zzp {
namespace {

const Clock* clockOf(const World& world, ClockId id) {
    if (id == ClockId::TitleTimer1) return &world.title.timer();
    if (!world.main) return nullptr;
    const MainWindowModel& form = *world.main;
    const std::array<const Clock*, 3> mainClocks{&form.timer1, &form.timer2, &form.timer3};
    return mainClocks[static_cast<std::size_t>(id)];
}

}  // namespace

std::int64_t ReplayPace::due(const GameInput& input) const {
    if (input.kind != GameInput::Kind::Tick) return now_;
    return std::max(now_, clocks_[static_cast<std::size_t>(input.clock)].due);
}

void ReplayPace::ran(const GameInput& input, std::int64_t at, const World& world) {
    now_ = at;
    for (std::size_t i = 0; i < kClocks; ++i) {
        const auto id = static_cast<ClockId>(i);
        const Clock* clock = clockOf(world, id);
        Seen& seen = clocks_[i];
        const bool on = clock != nullptr && clock->enabled();
        const int interval = clock != nullptr ? clock->interval() : designInterval(id);
        const bool ticked = input.kind == GameInput::Kind::Tick && input.clock == id;
        // The desktop's timer counts its interval afresh from each of these.
        if (on && (ticked || !seen.on || interval != seen.interval)) seen.due = at + interval;
        seen.on = on;
        seen.interval = interval;
    }
}

}  // namespace zzp
