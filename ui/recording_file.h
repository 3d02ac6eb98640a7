// SPDX-License-Identifier: MIT

#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace zzp {

// The file one run is recorded in, a new one in the folder for each run; the
// oldest go so that the last kKept runs stay. Every disk access happens on a
// thread of its own, so the game never waits for the disk. A failure prints
// one line on standard error and the rest of the run goes unrecorded.
class RecordingFile {
public:
    static constexpr std::size_t kKept = 5;

    RecordingFile(std::filesystem::path folder, const std::string& name);
    // Writes whatever is still queued.
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void append(std::string text);

    // A name for a run started now, in the order runs start.
    static std::string nameForNow();

private:
    void run();
    void open();
    void removeOldest() const;
    void write(const std::string& text);
    void fail(const std::string& why);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zzp
