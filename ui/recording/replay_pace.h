// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "core/clock.h"
#include "core/game_input.h"
#include "core/world.h"

namespace zzp {

// When an input is due, in milliseconds from the start: a tick one interval
// after its clock was switched on, changed its interval or last ticked, as the
// desktop's timers give them; any other input at once after the one before.
// The recorder writes a `wait` where the game heard an input later than that;
// a replay runs each input when it is due, later by its `wait`.
class ReplayPace {
public:
    std::int64_t due(const GameInput& input) const;
    // The input ran at `at`; the world shows the clocks as it left them.
    void ran(const GameInput& input, std::int64_t at, const World& world);

private:
    struct Seen {
        bool on = false;
        int interval = 0;
        std::int64_t due = 0;
    };

    std::array<Seen, kClocks> clocks_{};
    std::int64_t now_ = 0;
};

}  // namespace zzp
