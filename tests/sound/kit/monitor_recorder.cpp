// SPDX-License-Identifier: MIT

#include "tests/sound/kit/monitor_recorder.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

namespace zzp::testkit {
namespace {

// Only guards against a test waiting forever on a dead recorder.
constexpr std::chrono::seconds kStallLimit{10};

}  // namespace

MonitorRecorder::MonitorRecorder(const PrivatePulseServer& server, std::uint32_t rate)
    : rate_(rate),
      parec_(std::make_unique<ChildProcess>(
          std::vector<std::string>{"parec", "--raw", "--format=s16le", "--channels=1", "--rate=" + std::to_string(rate),
                                   "--latency-msec=10", std::string("--device=") + PrivatePulseServer::kMonitor},
          server.clientEnvironment(), server.folder() / "parec.log", ChildProcess::Output::Pipe)),
      reader_([this] { readAll(); }) {}

MonitorRecorder::~MonitorRecorder() {
    parec_->stop();
    reader_.join();
}

bool MonitorRecorder::awaitMore(std::size_t count) {
    std::unique_lock lock(mutex_);
    const auto wanted = samples_.size() + count;
    return grown_.wait_for(lock, kStallLimit, [&] { return ended_ || samples_.size() >= wanted; }) &&
           samples_.size() >= wanted;
}

std::vector<std::int16_t> MonitorRecorder::samples() const {
    const std::scoped_lock lock(mutex_);
    return samples_;
}

std::vector<MonitorRecorder::Arrival> MonitorRecorder::arrivals() const {
    const std::scoped_lock lock(mutex_);
    return arrivals_;
}

void MonitorRecorder::readAll() {
    std::array<char, 4096> buffer{};
    std::size_t carried = 0;  // a sample split across two reads
    for (;;) {
        const auto got = read(parec_->outputFd(), buffer.data() + carried, buffer.size() - carried);
        if (got <= 0) {
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        const auto bytes = carried + static_cast<std::size_t>(got);
        const std::scoped_lock lock(mutex_);
        const auto first = samples_.size();
        samples_.resize(first + bytes / 2);
        std::memcpy(samples_.data() + first, buffer.data(), bytes / 2 * 2);
        carried = bytes % 2;
        if (carried != 0) {
            buffer[0] = buffer[bytes - 1];
        }
        arrivals_.push_back({samples_.size(), now});
        grown_.notify_all();
    }
    const std::scoped_lock lock(mutex_);
    ended_ = true;
    grown_.notify_all();
}

}  // namespace zzp::testkit
