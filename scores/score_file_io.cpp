// SPDX-License-Identifier: MIT

#include "scores/score_file_io.h"

#include "host/digit_text.h"
#include "host/file_descriptor.h"
#include "host/process_identity.h"
#include "host/write_all.h"
#include "scores/score_file_syntax.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>  // renameat2
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zzp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr char kTempFieldMark = '-';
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

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

FileBytes unusable(std::string problem) { return {FileBytes::State::Unusable, {}, std::move(problem)}; }

FileBytes cannotBeRead(int error) { return unusable("cannot be read (" + errorText(error) + ")"); }

FileBytes notRegular() { return unusable("is damaged (not a regular file)"); }

// The process that made a temporary file. Its start and boot are empty in
// the names of version 1.0, which told no more than the number.
struct TempFileMaker {
    pid_t pid = 0;
    std::string start;
    std::string boot;
};

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t mark; (mark = text.find(kTempFieldMark)) != std::string_view::npos;) {
        parts.push_back(text.substr(0, mark));
        text.remove_prefix(mark + 1);
    }
    parts.push_back(text);
    return parts;
}

// Temporary files are named "<file>.<pid>-<start>-<boot>-<serial>.tmp"
// (1.0 named them "<file>.<pid>-<serial>.tmp"); the process that made one,
// or nullopt when `name` is no temporary file of `target`.
std::optional<TempFileMaker> tempFileMaker(std::string_view name, const fs::path& target) {
    const std::string prefix = target.filename().string() + '.';
    if (!name.starts_with(prefix) || !name.ends_with(kTempSuffix)) {
        return std::nullopt;
    }
    name = name.substr(prefix.size(), name.size() - prefix.size() - kTempSuffix.size());
    const std::vector<std::string_view> parts = fields(name);
    const bool named =
        (parts.size() == 2 || (parts.size() == 4 && allOf(parts[1], kDecimalDigits) && allOf(parts[2], kHexDigits))) &&
        allOf(parts.front(), kDecimalDigits) && allOf(parts.back(), kDecimalDigits);
    TempFileMaker maker;
    if (!named || std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), maker.pid).ec != std::errc{}) {
        return std::nullopt;
    }
    if (parts.size() == 4) {
        maker.start = parts[1];
        maker.boot = parts[2];
    }
    return maker;
}

// This process saves one file at a time, from one thread, and removes its
// temporary file when a save fails; so only another live process can still
// be writing one: one of this boot, with the number and the start the name
// gives. When its start cannot be told, the file is kept.
bool mayStillBeWriting(const TempFileMaker& maker) {
    if (maker.pid == ::getpid() || (!maker.boot.empty() && maker.boot != bootTag())) {
        return false;
    }
    if (::kill(maker.pid, 0) != 0 && errno != EPERM) {
        return false;
    }
    const std::string start = maker.start.empty() ? std::string() : processStart(maker.pid);
    return start.empty() || start == maker.start;
}

// The new file gets the permissions of the one it replaces (a player who
// made the table private keeps it private).
bool keepMode(int fd, const fs::path& target) {
    struct stat info = {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return true;
    }
    return ::fchmod(fd, info.st_mode & kPermissionBits) == 0;
}

}  // namespace

FileBytes readScoreBytes(const fs::path& file) {
    // Looked at before opening too: opening some devices does something.
    struct stat info = {};
    if (::lstat(file.c_str(), &info) != 0) {
        return errno == ENOENT ? FileBytes{FileBytes::State::Missing, {}, {}} : cannotBeRead(errno);
    }
    if (S_ISLNK(info.st_mode)) {
        return unusable("is damaged (a link that is another user's, or that leads to no regular file of this user's)");
    }
    if (!S_ISREG(info.st_mode)) {
        return notRegular();
    }
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno == ENOENT ? FileBytes{FileBytes::State::Missing, {}, {}} : cannotBeRead(errno);
    }
    // And after, in case another file has taken the name in between.
    if (::fstat(fd.get(), &info) != 0) {
        return cannotBeRead(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return notRegular();
    }
    std::string bytes(kMaxReadBytes, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno != EINTR) {
            return cannotBeRead(errno);
        }
        if (got == 0) break;
        length += got < 0 ? 0 : static_cast<std::size_t>(got);
    }
    bytes.resize(length);
    if (length == kMaxReadBytes && bytes.find_first_of(kScoreLineEnd) == std::string::npos) {
        return unusable("is damaged (its first line is too long)");
    }
    return {FileBytes::State::Read, std::move(bytes), {}};
}

void removeStaleTempFiles(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::optional<TempFileMaker> maker = tempFileMaker(entry->path().filename().native(), target);
        if (maker && !mayStillBeWriting(*maker)) {
            std::error_code ignored;
            // One that cannot be removed is tried again next time.
            fs::remove(entry->path(), ignored);
        }
    }
}

namespace {

// ".<pid>-<start>-<boot>-", this process's part of its temporary files'
// names: read from the system once a process, not at every save (a forked
// child tells its own).
const std::string& ownTempPrefix() {
    static pid_t told = 0;
    static std::string prefix;
    if (told != ::getpid()) {
        told = ::getpid();
        const std::string start = processStart(told);
        prefix.assign(1, '.');
        for (const std::string& field : {std::to_string(told), start.empty() ? "0" : start, bootTag()}) {
            prefix += field;
            prefix += kTempFieldMark;
        }
    }
    return prefix;
}

}  // namespace

TempFile createTempFile(const fs::path& target) {
    static std::atomic<unsigned> serial{0};
    const std::string& prefix = ownTempPrefix();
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

// The bytes are on the disk, not just in the page cache, before the rename
// makes them the score file.
bool writeDurably(int fd, const fs::path& target, std::string_view bytes) {
    const bool written = keepMode(fd, target) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

fs::path backupName(const fs::path& file, int number) {
    fs::path name = file;
    name += kBackupSuffix;
    if (number > 0) {
        // Appended in two steps: g++ 12 warns falsely about "." + std::string at -O3.
        name += '.';
        name += std::to_string(number);
    }
    return name;
}

fs::path firstFreeBackupName(const fs::path& file) {
    for (int number = 0; number < std::numeric_limits<int>::max(); ++number) {
        struct stat info = {};
        // A name that cannot be looked at ends the search as well: the ones
        // after it fail alike (a folder on the way that is a regular file),
        // and trying them all would hold the load for minutes.
        if (::lstat(backupName(file, number).c_str(), &info) != 0) return backupName(file, number);
    }
    return backupName(file, std::numeric_limits<int>::max());
}

Backup keepBackup(const fs::path& file) {
    for (int number = 0; number < std::numeric_limits<int>::max(); ++number) {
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

void undoBackup(const Backup& backup, const fs::path& file) {
    std::error_code ignored;
    // Should this fail, the damaged file still survives as the backup.
    if (backup.kind == Backup::Kind::Linked) fs::remove(backup.path, ignored);
    if (backup.kind == Backup::Kind::Moved) fs::rename(backup.path, file, ignored);
}

namespace {

// The kernel's own rule for links in a shared folder: one is followed only
// when its owner is the one following it; and through a link the game writes
// only a file of the player's own (or makes one where there is none), never
// another user's.
bool isOwn(const struct stat& info) { return info.st_uid == ::geteuid(); }

}  // namespace

fs::path resolveSaveTarget(const fs::path& file) {
    fs::path target = file;
    struct stat info = {};
    for (int links = 0; links <= kMaxSymlinks; ++links) {
        if (::lstat(target.c_str(), &info) != 0) {
            return errno == ENOENT ? target : file;
        }
        if (!S_ISLNK(info.st_mode)) {
            return target == file || (S_ISREG(info.st_mode) && isOwn(info)) ? target : file;
        }
        std::error_code error;
        const fs::path next = isOwn(info) ? fs::read_symlink(target, error) : fs::path();
        if (next.empty() || error) {
            return file;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return file;
}

}  // namespace zzp
