// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>

#include "ui/clocks/platform_clocks.h"

namespace zzp::test {

// Clocks that only note what the platform asks of them; they never tick, so a
// test gives every tick itself and nothing depends on time.
class FakeClocks final : public PlatformClocks {
public:
    void clockSwitched(ClockId id, bool enabled) override { running_[index(id)] = enabled; }
    void intervalChanged(ClockId id, int intervalMs) override { intervals_[index(id)] = intervalMs; }
    void stopAll() override { running_.fill(false); }
    void park(ClockId id, bool parked) override { parked_[index(id)] = parked; }

    bool running(ClockId id) const { return running_[index(id)]; }
    bool parked(ClockId id) const { return parked_[index(id)]; }
    int interval(ClockId id) const { return intervals_[index(id)]; }

private:
    static std::size_t index(ClockId id) { return static_cast<std::size_t>(id); }

    std::array<bool, kClocks> running_{};
    std::array<bool, kClocks> parked_{};
    std::array<int, kClocks> intervals_ = kDesignIntervals;
};

}  // namespace zzp::test
