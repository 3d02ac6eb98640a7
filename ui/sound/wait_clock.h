// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zzp {

// The time a waiting cue is measured against. The game's is the steady
// clock; a test hands in its own to see how long the game would have waited.
class WaitClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~WaitClock() = default;
    virtual time_point now() const = 0;
    // Waits on `changed`, with `lock` held around it, until it is notified
    // or `deadline` has come.
    virtual std::cv_status waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                                     time_point deadline) = 0;
};

}  // namespace zzp
