// SPDX-License-Identifier: MIT

// Stands in front of the C library's file calls and iconv_open: this test
// program defines them, so every call (the C++ library's too) comes here
// first and then goes on to the real one, unless the test refuses it.

#include "tests/scores/libc_hooks.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// False when the step is to fail.
bool fileStep() {
    if (zzp::hooks::beforeFileStep) zzp::hooks::beforeFileStep();
    errno = zzp::hooks::failFileSteps;
    return errno == 0;
}

// True when this call is the one to refuse; errno is then set.
bool refused(const char* call) {
    zzp::hooks::Refusal& r = zzp::hooks::refusal;
    if (r.times == 0 || r.call == nullptr || std::strcmp(r.call, call) != 0) return false;
    if (r.skip > 0) {
        --r.skip;
        return false;
    }
    --r.times;
    r.done = true;
    errno = r.error;
    return true;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    if (!fileStep() || refused("rename")) return -1;
    static auto* const next = real<int(const char*, const char*)>("rename");
    return next(from, to);
}

extern "C" int link(const char* from, const char* to) {
    if (!fileStep() || refused("link")) return -1;
    static auto* const next = real<int(const char*, const char*)>("link");
    return next(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (!fileStep() || refused("renameat2")) return -1;
    static auto* const next = real<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return next(fromFolder, from, toFolder, to, flags);
}

extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (refused("open")) return -1;
    static auto* const next = real<int(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
    if (refused("read")) return -1;
    static auto* const next = real<ssize_t(int, void*, size_t)>("read");
    return next(fd, buffer, size);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
    if (refused("write")) return errno == 0 ? 0 : -1;
    static auto* const next = real<ssize_t(int, const void*, size_t)>("write");
    return next(fd, buffer, size);
}

extern "C" int fstat(int fd, struct stat* info) {
    if (refused("fstat")) return -1;
    static auto* const next = real<int(int, struct stat*)>("fstat");
    return next(fd, info);
}

extern "C" int fchmod(int fd, mode_t mode) {
    if (refused("fchmod")) return -1;
    static auto* const next = real<int(int, mode_t)>("fchmod");
    return next(fd, mode);
}

extern "C" int fsync(int fd) {
    if (refused("fsync")) return -1;
    static auto* const next = real<int(int)>("fsync");
    return next(fd);
}

// A refused close still closes: only its report fails, as after a late
// write error.
extern "C" int close(int fd) {
    static auto* const next = real<int(int)>("close");
    const int closed = next(fd);
    return refused("close") ? -1 : closed;
}

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (zzp::hooks::failIconvOpen) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    static auto* const next = real<iconv_t(const char*, const char*)>("iconv_open");
    return next(to, from);
}
