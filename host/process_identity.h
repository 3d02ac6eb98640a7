// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>

namespace zzp {

// What tells a process apart from a later one that has the same number.

// When the process started, in clock ticks after the boot: the 22nd field of
// /proc/PID/stat, counted after the parenthesis that ends its name (which may
// hold spaces and parentheses itself); empty when it cannot be told.
std::string processStart(pid_t pid);

// The first digits of the kernel's id of this boot: a process of another
// boot is gone, whatever its number and start.
const std::string& bootTag();

}  // namespace zzp
