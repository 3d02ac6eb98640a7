// SPDX-License-Identifier: MIT

#include "ui/recording/recording_file.h"

#include "host/write_all.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <tuple>
#include <vector>

namespace zzp {

Q_LOGGING_CATEGORY(recordingLog, "zingzingpom.recording", QtInfoMsg)

namespace {

constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kExtension = ".script";
// What nameForNow puts between the prefix and the PID: YYYYMMDD-HHMMSS-.
constexpr std::string_view kStampShape = "########-######-";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// One of the game's older runs, with the time it was last written. A time
// still to come was written while the clock was ahead: such a run counts as
// older than any written since the clock was set right.
struct OldRun {
    std::string name;
    timespec written{};
    bool empty = false;
    bool ahead = false;

    bool newerThan(const OldRun& other) const {
        return std::tie(other.ahead, written.tv_sec, written.tv_nsec, name) >
               std::tie(ahead, other.written.tv_sec, other.written.tv_nsec, other.name);
    }
};

bool later(const timespec& a, const timespec& b) {
    return std::tie(a.tv_sec, a.tv_nsec) > std::tie(b.tv_sec, b.tv_nsec);
}

// The game's own recordings in the folder: regular files of its names, never
// what a link points at.
std::vector<OldRun> oldRuns(int folder, const std::string& current) {
    std::vector<OldRun> runs;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    DIR* const dir = ::fdopendir(::dup(folder));
    if (dir == nullptr) return runs;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info = {};
        if (name == current || !RecordingFile::isRunFile(name) ||
            ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        runs.push_back({name, info.st_mtim, info.st_size == 0, later(info.st_mtim, now)});
    }
    ::closedir(dir);
    return runs;
}

}  // namespace

RecordingFile::RecordingFile(std::filesystem::path folder, const std::string& name)
    : folder_(std::move(folder)), path_(folder_ / (name + std::string(kExtension))), thread_([this] { run(); }) {}

RecordingFile::~RecordingFile() { close(); }

void RecordingFile::append(std::string text, std::int64_t inputs) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(Text{std::move(text), inputs});
    }
    queued_.notify_one();
}

void RecordingFile::close() {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string RecordingFile::nameForNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(kPrefix) + stamp + "-" + std::to_string(getpid());
}

bool RecordingFile::isRunFile(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    if (name.size() <= kStampShape.size()) return false;
    for (std::size_t i = 0; i < kStampShape.size(); ++i) {
        if (kStampShape[i] == '#' ? !isDigit(name[i]) : name[i] != kStampShape[i]) return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kStampShape.size()), name.end(), isDigit);
}

void RecordingFile::run() {
    open();
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Text text = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        write(text);
        lock.lock();
    }
}

// Made new, so never through a link, nor a FIFO left at the name that would
// block the game's exit; with the permissions the user's umask gives.
void RecordingFile::open() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return fail(error.message());
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return fail(std::strerror(errno));
    removeOldest(folder);
    fd_ = ::openat(folder, path_.filename().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) fail(std::strerror(errno));
    ::close(folder);
}

// Runs go by the time they were last written, which a change of the clock's
// zone does not turn round. One left empty (killed at once) holds no run.
void RecordingFile::removeOldest(int folder) const {
    std::vector<OldRun> runs = oldRuns(folder, path_.filename().string());
    std::sort(runs.begin(), runs.end(), [](const OldRun& a, const OldRun& b) { return a.newerThan(b); });
    std::size_t kept = 0;
    for (const OldRun& run : runs) {
        if (!run.empty && kept < kKept - 1) {
            ++kept;
        } else {
            ::unlinkat(folder, run.name.c_str(), 0);
        }
    }
}

void RecordingFile::write(const Text& text) {
    if (failed_) return;
    if (!writeAll(fd_, text.lines)) return fail(std::strerror(errno));
    qCDebug(recordingLog, "the recording holds %lld inputs", static_cast<long long>(text.inputs));
}

void RecordingFile::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    std::cerr << "zingzingpom: cannot write the recording " << path_.string() << ": " << why << '\n';
}

}  // namespace zzp
