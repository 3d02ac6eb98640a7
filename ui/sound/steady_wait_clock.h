// SPDX-License-Identifier: MIT

#pragma once

#include "ui/sound/wait_clock.h"

namespace zzp {

// Real time, for the game.
class SteadyWaitClock final : public WaitClock {
public:
    // The one every player shares unless it is handed another.
    static SteadyWaitClock& instance();

    time_point now() const override;
    std::cv_status waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                             time_point deadline) override;
};

}  // namespace zzp
