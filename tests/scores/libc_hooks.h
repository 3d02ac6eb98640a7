// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

namespace zzp::hooks {

// Called just before each rename(2) or link(2) the program makes, so a test
// can look at the folder at every step of a save, as a crash there would
// leave it.
inline std::function<void()> beforeFileStep;

// While not 0, rename(2), renameat2(2) and link(2) fail with this error.
inline int failFileSteps = 0;

// While set, iconv_open fails as on a system without the converter.
inline bool failIconvOpen = false;

// The system refusing a call: the call of this name (open, read, write,
// fstat, fchmod, fsync, close, link, rename) after `skip` others of its name fails
// with `error`, `times` times in a row; the ones before and after go through.
// A write refused with error 0 writes nothing and reports no error.
struct Refusal {
    const char* call = nullptr;
    int error = 0;
    int skip = 0;
    bool done = false;
    int times = 1;
};
inline Refusal refusal;

}  // namespace zzp::hooks
