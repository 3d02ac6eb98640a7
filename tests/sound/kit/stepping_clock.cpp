// SPDX-License-Identifier: MIT

#include "tests/sound/kit/stepping_clock.h"

#include <algorithm>

namespace zzp::testkit {

std::cv_status SteppingClock::waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                                        time_point deadline) {
    if (!passThrough_) {
        now_ = std::max(now_, deadline);
        ++timeouts_;
        return std::cv_status::timeout;
    }
    const auto before = std::chrono::steady_clock::now();
    const auto status = changed.wait_until(lock, before + (deadline - now_));
    now_ += std::chrono::steady_clock::now() - before;
    if (status == std::cv_status::timeout) ++timeouts_;
    return status;
}

std::chrono::microseconds SteppingClock::waited() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(now_ - start_);
}

}  // namespace zzp::testkit
