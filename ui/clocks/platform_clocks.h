// SPDX-License-Identifier: MIT

#pragma once

#include "core/clock.h"

namespace zzp {

// The clocks the platform hands to the game. Besides what the game switches,
// the platform stops them all when the program ends, so that no tick comes
// after the exit sequence.
class PlatformClocks : public ClockPort {
public:
    virtual void stopAll() = 0;
    // While parked, a clock the game has on does not tick, so it does not wake
    // the program; let go, it ticks on its old beat. The platform parks a
    // clock only while its ticks could change nothing.
    virtual void park(ClockId id, bool parked) = 0;
};

}  // namespace zzp
