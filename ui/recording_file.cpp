// SPDX-License-Identifier: MIT

#include "ui/recording_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <vector>

namespace zzp {
namespace {

constexpr std::string_view kExtension = ".script";

}  // namespace

RecordingFile::RecordingFile(std::filesystem::path folder, const std::string& name)
    : folder_(std::move(folder)), path_(folder_ / (name + std::string(kExtension))), thread_([this] { run(); }) {}

RecordingFile::~RecordingFile() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

void RecordingFile::append(std::string text) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(text));
    }
    queued_.notify_one();
}

std::string RecordingFile::nameForNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("run-") + stamp + "-" + std::to_string(getpid());
}

void RecordingFile::run() {
    open();
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        std::string text = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        write(text);
        lock.lock();
    }
}

void RecordingFile::open() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        fail(error.message());
        return;
    }
    removeOldest();
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) fail(std::strerror(errno));
}

// Runs go by name, which orders them by their start.
void RecordingFile::removeOldest() const {
    std::vector<std::filesystem::path> runs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == kExtension && entry.path() != path_) runs.push_back(entry.path());
    }
    std::sort(runs.begin(), runs.end());
    const std::size_t keepOld = kKept - 1;
    for (std::size_t i = 0; i + keepOld < runs.size(); ++i) std::filesystem::remove(runs[i], error);
}

void RecordingFile::write(const std::string& text) {
    if (failed_) return;
    out_ << text;
    out_.flush();
    if (!out_) fail(std::strerror(errno));
}

void RecordingFile::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    std::cerr << "zingzingpom: cannot write the recording " << path_.string() << ": " << why << '\n';
}

}  // namespace zzp
