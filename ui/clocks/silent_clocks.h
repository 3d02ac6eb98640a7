// SPDX-License-Identifier: MIT

#pragma once

#include "ui/clocks/platform_clocks.h"

namespace zzp {

// Clocks that never tick, for a replay: the recording gives every tick.
class SilentClocks final : public PlatformClocks {
public:
    void clockSwitched(ClockId, bool) override {}
    void intervalChanged(ClockId, int) override {}
    void stopAll() override {}
    void park(ClockId, bool) override {}
};

}  // namespace zzp
