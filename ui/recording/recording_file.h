// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zzp {

// What the recording does, for tests that must know what it holds:
// QT_LOGGING_RULES='zingzingpom.recording.debug=true'.
Q_DECLARE_LOGGING_CATEGORY(recordingLog)

// The file one run is recorded in, a new one in the folder for each run; of
// the older runs the game recorded, the last kKept - 1 that hold anything
// stay. Every disk access happens on a thread of its own, so the game never
// waits for the disk. A failure prints one line on standard error and the
// rest of the run goes unrecorded.
class RecordingFile {
public:
    static constexpr std::size_t kKept = 5;

    RecordingFile(std::filesystem::path folder, const std::string& name);
    // Writes whatever is still queued.
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Whole lines, which take the recording up to the run's first `inputs` inputs.
    void append(std::string text, std::int64_t inputs);
    // Writes what is queued and closes the file; text handed over later is dropped.
    void close();

    // A name for a run started now: run-YYYYMMDD-HHMMSS-PID.
    static std::string nameForNow();
    // Whether a file in the folder is a recording of the game's, by its name.
    static bool isRunFile(std::string_view fileName);

private:
    struct Text {
        std::string lines;
        std::int64_t inputs = 0;
    };

    void run();
    void open();
    void removeOldest(int folder) const;
    void write(const Text& text);
    void fail(const std::string& why);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool failed_ = false;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Text> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zzp
