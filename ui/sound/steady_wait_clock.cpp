// SPDX-License-Identifier: MIT

#include "ui/sound/steady_wait_clock.h"

namespace zzp {

SteadyWaitClock& SteadyWaitClock::instance() {
    static SteadyWaitClock clock;
    return clock;
}

WaitClock::time_point SteadyWaitClock::now() const { return std::chrono::steady_clock::now(); }

std::cv_status SteadyWaitClock::waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                                          time_point deadline) {
    return changed.wait_until(lock, deadline);
}

}  // namespace zzp
