// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>

#include "ui/sound/wait_clock.h"

namespace zzp::testkit {

// A clock on which every wait that is not ended at once by news runs out at
// its deadline in no real time, so a test reads how long the game would have
// waited instead of living through it. Until told otherwise it passes waits
// through to real time, for the cues a test wants heard.
class SteppingClock final : public WaitClock {
public:
    time_point now() const override { return now_; }
    std::cv_status waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                             time_point deadline) override;

    void passThrough(bool on) { passThrough_ = on; }
    // The time waited so far, on this clock.
    std::chrono::microseconds waited() const;
    // How many waits ran out at their deadline rather than ending on news.
    int timeouts() const { return timeouts_; }

private:
    time_point start_ = std::chrono::steady_clock::now();
    time_point now_ = start_;
    bool passThrough_ = false;
    int timeouts_ = 0;
};

}  // namespace zzp::testkit
