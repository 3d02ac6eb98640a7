// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/sound/kit/child_process.h"
#include "tests/sound/kit/private_pulse_server.h"

namespace zzp::testkit {

// Records everything the private server's sink plays, as mono 16-bit
// samples at `rate`, with `parec` reading its monitor.
class MonitorRecorder {
public:
    // When a read brought the recording up to `samples` samples.
    struct Arrival {
        std::size_t samples = 0;
        std::chrono::steady_clock::time_point at{};
    };

    MonitorRecorder(const PrivatePulseServer& server, std::uint32_t rate);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    std::uint32_t rate() const { return rate_; }
    // Blocks until `count` more samples than now have been recorded; false if
    // the recording ended or stalled for several seconds first.
    bool awaitMore(std::size_t count);
    std::vector<std::int16_t> samples() const;
    std::vector<Arrival> arrivals() const;

private:
    void readAll();

    std::uint32_t rate_ = 0;
    std::unique_ptr<ChildProcess> parec_;
    mutable std::mutex mutex_;
    std::condition_variable grown_;
    std::vector<std::int16_t> samples_;
    std::vector<Arrival> arrivals_;
    bool ended_ = false;
    std::thread reader_;
};

}  // namespace zzp::testkit
