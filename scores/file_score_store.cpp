// SPDX-License-Identifier: MIT

#include "scores/file_score_store.h"

#include "scores/score_file_format.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace zzp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kTempSuffix = ".tmp";
// A leftover temporary file from a crashed run may hold the name we pick;
// after this many taken names something else is wrong.
constexpr int kTempNameAttempts = 100;
// The usual mode for a new file; the umask narrows it as for any other file.
constexpr mode_t kNewFileMode = 0666;

// Only the first line of the file matters, so only that much is read.
std::optional<std::string> readFirstLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    if (in.bad()) {
        return std::nullopt;
    }
    return line;
}

struct TempFile {
    int fd = -1;
    fs::path path;
};

// Opens a new file beside `target` that no one else is using.
TempFile createTempFile(const fs::path& target) {
    static std::atomic<unsigned> serial{0};
    std::string prefix(1, '.');
    prefix += std::to_string(::getpid());
    prefix += '-';
    TempFile temp;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp.path = target;
        temp.path += prefix + std::to_string(serial++) + kTempSuffix;
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (temp.fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    return temp;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
    return true;
}

// The bytes are on the disk, not just in the page cache, before the rename
// makes them the score file.
bool writeDurably(int fd, std::string_view bytes) {
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

}  // namespace

FileScoreStore::FileScoreStore(fs::path file) : file_(std::move(file)), backup_(fs::path(file_) += kBackupSuffix) {}

ScoreData FileScoreStore::load() {
    backUpBeforeSave_ = false;
    try {
        std::error_code error;
        const bool exists = fs::exists(file_, error);
        if (error) {
            return useDefaults("cannot be read (" + error.message() + ")");
        }
        if (!exists) {
            return {};
        }
        const std::optional<std::string> line = readFirstLine(file_);
        if (!line) {
            return useDefaults("cannot be read");
        }
        std::optional<ScoreData> data = parseScoreFile(*line);
        return data ? *std::move(data) : useDefaults("is damaged");
    } catch (const std::exception&) {
        // Only allocation can throw in here, and the warning allocates nothing.
        return useDefaults("cannot be read");
    }
}

bool FileScoreStore::save(const ScoreData& data) {
    try {
        const std::string bytes = formatScoreLine(data);
        const TempFile temp = createTempFile(file_);
        if (temp.fd < 0) {
            return false;
        }
        if (writeDurably(temp.fd, bytes) && moveIntoPlace(temp.path)) {
            return true;
        }
        std::error_code ignored;
        // Nothing more can be done if even this fails; the caller already
        // learns that the save did not happen.
        fs::remove(temp.path, ignored);
        return false;
    } catch (const std::exception&) {
        // Only allocation can throw above, and only before the temporary
        // file exists.
        return false;
    }
}

ScoreData FileScoreStore::useDefaults(std::string_view problem) {
    std::cerr << "zingzingpom: " << file_.native() << ' ' << problem
              << "; using an empty score table (the old file will be kept as " << backup_.native() << ")\n";
    backUpBeforeSave_ = true;
    return {};
}

bool FileScoreStore::moveIntoPlace(const fs::path& written) {
    std::error_code error;
    bool backedUp = false;
    if (backUpBeforeSave_) {
        fs::rename(file_, backup_, error);
        // A damaged file someone has removed since needs no backup.
        if (error && error != std::errc::no_such_file_or_directory) {
            return false;
        }
        backedUp = !error;
    }
    fs::rename(written, file_, error);
    if (error) {
        if (backedUp) {
            std::error_code restoreError;
            // Puts the damaged file back, as a failed save promises; should
            // that fail too, it still survives as the backup.
            fs::rename(backup_, file_, restoreError);
        }
        return false;
    }
    backUpBeforeSave_ = false;
    return true;
}

}  // namespace zzp
