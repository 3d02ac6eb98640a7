// SPDX-License-Identifier: MIT

// Stands in front of the C library's rename, renameat2, link and iconv_open: this test
// program defines them, so every call (the C++ library's too) comes here
// first and then goes on to the real one.

#include "tests/scores/libc_hooks.h"

#include <dlfcn.h>
#include <iconv.h>
#include <cerrno>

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

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    if (!fileStep()) return -1;
    static auto* const next = real<int(const char*, const char*)>("rename");
    return next(from, to);
}

extern "C" int link(const char* from, const char* to) {
    if (!fileStep()) return -1;
    static auto* const next = real<int(const char*, const char*)>("link");
    return next(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (!fileStep()) return -1;
    static auto* const next = real<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return next(fromFolder, from, toFolder, to, flags);
}

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (zzp::hooks::failIconvOpen) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    static auto* const next = real<iconv_t(const char*, const char*)>("iconv_open");
    return next(to, from);
}
