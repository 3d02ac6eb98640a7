// SPDX-License-Identifier: MIT

#include "ui/session/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zzp {
namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Each time the lock was taken on a file the name no longer gave, it is
// taken again on the one it gives; one that keeps changing is no lock.
constexpr int kMostRenames = 10;

// What an error of opening means here: O_NOFOLLOW says ELOOP of a link at
// the name, which is one link, not a loop.
struct OpenError {
    int error;
    const char* problem;
};
constexpr OpenError kOpenErrors[] = {{ELOOP, "is a symbolic link"}, {EISDIR, "is a folder"}};

std::string openProblem(int error) {
    for (const OpenError& known : kOpenErrors) {
        if (known.error == error) return known.problem;
    }
    return std::string("cannot be opened (") + std::strerror(error) + ')';
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

LockFile::~LockFile() { close(); }

LockFile::State LockFile::take() {
    for (int attempt = 0; attempt < kMostRenames; ++attempt) {
        if (fd_ < 0 && !open()) return State::Unusable;
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return State::HeldElsewhere;
            problem_ = std::string("cannot be locked (") + std::strerror(errno) + ')';
            return State::Unusable;
        }
        if (stillNamed()) return State::Held;
        close();
    }
    problem_ = "is replaced again and again";
    return State::Unusable;
}

// Made if need be, for the player alone. A file the player has made
// read-only is locked all the same: the kernel's lock needs no writing.
bool LockFile::open() {
    fd_ = ::openat(folder_, kName, O_RDWR | O_CREAT | kOpenFlags, S_IRUSR | S_IWUSR);
    if (fd_ < 0 && errno == EACCES) fd_ = ::openat(folder_, kName, O_RDONLY | kOpenFlags);
    struct stat info = {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        problem_ = openProblem(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem_ = "is not a regular file";
    } else if (info.st_uid != ::geteuid()) {
        problem_ = "is another user's";
    } else {
        return true;
    }
    close();
    return false;
}

bool LockFile::stillNamed() const {
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd_, &held) == 0 && ::fstatat(folder_, kName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(held, named);
}

void LockFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace zzp
