// SPDX-License-Identifier: MIT

#include "scores/file_score_store.h"

#include "scores/cp932_codec.h"
#include "scores/score_file_format.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace zzp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr char kTempSerialMark = '-';
// A leftover temporary file from a crashed run may hold the name we pick;
// after this many taken names something else is wrong.
constexpr int kTempNameAttempts = 100;
// The usual mode for a new file; the umask narrows it as for any other file.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
// A valid line is under 200 bytes; a file whose first line needs more than
// this is no score file, and reading it whole could take all the memory.
constexpr std::size_t kMaxReadBytes = 64 * 1024;
// As the kernel's own limit, so a loop of links ends.
constexpr int kMaxSymlinks = 40;
constexpr std::string_view kLineEndBytes = "\r\n";

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

struct FileBytes {
    enum class State { Read, Missing, Unusable };
    State state = State::Read;
    std::string bytes;    // when Read
    std::string problem;  // when Unusable
};

FileBytes unusable(std::string problem) { return {FileBytes::State::Unusable, {}, std::move(problem)}; }

// Opening never blocks (a FIFO would wait for a writer for ever), only a
// regular file is read, and no more of it than a score file can need.
FileBytes readScoreBytes(const fs::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno == ENOENT ? FileBytes{FileBytes::State::Missing, {}, {}}
                               : unusable("cannot be read (" + errorText(errno) + ")");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return unusable("cannot be read (" + errorText(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        return unusable("is damaged (not a regular file)");
    }
    std::string bytes(kMaxReadBytes, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno != EINTR) {
            return unusable("cannot be read (" + errorText(errno) + ")");
        }
        if (got == 0) break;
        length += got < 0 ? 0 : static_cast<std::size_t>(got);
    }
    bytes.resize(length);
    if (length == kMaxReadBytes && bytes.find_first_of(kLineEndBytes) == std::string::npos) {
        return unusable("is damaged (its first line is too long)");
    }
    return {FileBytes::State::Read, std::move(bytes), {}};
}

// Temporary files are named "<file>.<pid>-<serial>.tmp"; the process that
// made one, or nullopt when `name` is no temporary file of `target`.
std::optional<pid_t> tempFileOwner(std::string_view name, const fs::path& target) {
    const std::string prefix = target.filename().string() + '.';
    if (!name.starts_with(prefix) || !name.ends_with(kTempSuffix)) {
        return std::nullopt;
    }
    name = name.substr(prefix.size(), name.size() - prefix.size() - kTempSuffix.size());
    pid_t pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (pidError != std::errc{} || pidEnd == name.data() + name.size() || *pidEnd != kTempSerialMark) {
        return std::nullopt;
    }
    unsigned serial = 0;
    const auto [serialEnd, serialError] = std::from_chars(pidEnd + 1, name.data() + name.size(), serial);
    if (serialError != std::errc{} || serialEnd != name.data() + name.size()) {
        return std::nullopt;
    }
    return pid;
}

// This process saves one file at a time, from one thread, and removes its
// temporary file when a save fails; so only another live process can still
// be writing one.
bool mayStillBeWriting(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

// A save killed before its rename leaves its temporary file behind.
void removeStaleTempFiles(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::optional<pid_t> owner = tempFileOwner(entry->path().filename().native(), target);
        if (owner && !mayStillBeWriting(*owner)) {
            std::error_code ignored;
            // One that cannot be removed is tried again next time.
            fs::remove(entry->path(), ignored);
        }
    }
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
    prefix += kTempSerialMark;
    TempFile temp;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp.path = target;
        temp.path += prefix + std::to_string(serial++) + std::string(kTempSuffix);
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (temp.fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    return temp;
}

// The new file gets the permissions of the one it replaces (a player who
// made the table private keeps it private).
bool keepMode(int fd, const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return true;
    }
    return ::fchmod(fd, info.st_mode & kPermissionBits) == 0;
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
bool writeDurably(int fd, const fs::path& target, std::string_view bytes) {
    const bool written = keepMode(fd, target) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

fs::path backupName(const fs::path& file, int number) {
    fs::path name = file;
    name += kBackupSuffix;
    if (number > 0) name += "." + std::to_string(number);
    return name;
}

struct Backup {
    enum class Kind { Linked, Moved, Gone, Failed };
    Kind kind = Kind::Failed;
    fs::path path;
};

// Keeps the damaged file under the first free backup name. A hard link
// leaves it in place too, so the name of the score file holds the old file
// until the new one is renamed over it: a crash in between loses nothing. A
// folder, or a file system without hard links, has to move instead.
Backup keepBackup(const fs::path& file) {
    for (int number = 0; number < FileScoreStore::kBackupNames; ++number) {
        const fs::path backup = backupName(file, number);
        int error = ::link(file.c_str(), backup.c_str()) == 0 ? 0 : errno;
        if (error == 0) {
            return {Backup::Kind::Linked, backup};
        }
        if (error != EEXIST && error != ENOENT) {
            error = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
            if (error == 0) {
                return {Backup::Kind::Moved, backup};
            }
        }
        if (error == ENOENT) {
            // A damaged file someone has removed since needs no backup.
            return {Backup::Kind::Gone, {}};
        }
        if (error != EEXIST) {
            return {Backup::Kind::Failed, {}};
        }
    }
    return {Backup::Kind::Failed, {}};
}

// Puts things back as they were after the new file could not take the
// score file's name.
void undoBackup(const Backup& backup, const fs::path& file) {
    std::error_code ignored;
    // Should this fail, the damaged file still survives as the backup.
    if (backup.kind == Backup::Kind::Linked) fs::remove(backup.path, ignored);
    if (backup.kind == Backup::Kind::Moved) fs::rename(backup.path, file, ignored);
}

// Once a process is enough: the warning stands for every later load.
void reportMissingConverter(const std::error_code& error) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        std::cerr << "zingzingpom: the system cannot convert text to and from CP932 (iconv_open: " << error.message()
                  << "); names outside ASCII can be neither read nor saved, and a score file holding them is left "
                     "as it is\n";
    }
}

}  // namespace

FileScoreStore::FileScoreStore(fs::path file) : file_(std::move(file)) {}

ScoreData FileScoreStore::load() {
    backUpBeforeSave_ = false;
    leaveAlone_ = false;
    try {
        removeStaleTempFiles(saveTarget());
        const std::error_code converterError = Cp932Codec{}.converterError();
        if (converterError) {
            reportMissingConverter(converterError);
        }
        FileBytes file = readScoreBytes(file_);
        if (file.state == FileBytes::State::Missing) {
            return {};
        }
        if (file.state == FileBytes::State::Unusable) {
            return useDefaults(file.problem);
        }
        std::optional<ScoreData> data = parseScoreFile(file.bytes);
        if (data) {
            return *std::move(data);
        }
        // Without a converter a good file of Japanese names reads as
        // damaged; it is not, so it must not be replaced.
        leaveAlone_ = static_cast<bool>(converterError);
        return leaveAlone_ ? ScoreData{} : useDefaults("is damaged");
    } catch (const std::exception&) {
        // Only allocation can throw in here, and the warning allocates nothing.
        return useDefaults("cannot be read");
    }
}

bool FileScoreStore::save(const ScoreData& data) {
    if (leaveAlone_) {
        return false;
    }
    try {
        const fs::path target = saveTarget();
        removeStaleTempFiles(target);
        const std::string bytes = formatScoreLine(data);
        const TempFile temp = createTempFile(target);
        if (temp.fd < 0) {
            return false;
        }
        if (writeDurably(temp.fd, target, bytes) && moveIntoPlace(temp.path, target)) {
            return true;
        }
        std::error_code ignored;
        // Nothing more can be done if even this fails; the caller already
        // learns that the save did not happen, and the next save removes it.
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
              << "; using an empty score table (the old file will be kept as " << backupName(saveTarget(), 0).native()
              << ", or under the first free number after it)\n";
    backUpBeforeSave_ = true;
    return {};
}

// Through symlinks to the file they name, so a link into another folder
// keeps working; but a link to anything other than a regular file (a
// device, a FIFO) or a loop of links is itself replaced, never what it
// points at.
fs::path FileScoreStore::saveTarget() const {
    fs::path target = file_;
    std::error_code error;
    for (int links = 0; links < kMaxSymlinks && fs::is_symlink(target, error); ++links) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            return file_;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (fs::is_symlink(target, error)) {
        return file_;
    }
    const fs::file_type type = fs::status(target, error).type();
    return type == fs::file_type::regular || type == fs::file_type::not_found ? target : file_;
}

bool FileScoreStore::moveIntoPlace(const fs::path& written, const fs::path& target) {
    Backup backup{Backup::Kind::Gone, {}};
    if (backUpBeforeSave_) {
        backup = keepBackup(target);
        if (backup.kind == Backup::Kind::Failed) {
            return false;
        }
    }
    std::error_code error;
    fs::rename(written, target, error);
    if (error) {
        undoBackup(backup, target);
        return false;
    }
    backUpBeforeSave_ = false;
    return true;
}

}  // namespace zzp
