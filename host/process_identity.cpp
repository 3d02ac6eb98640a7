// SPDX-License-Identifier: MIT

#include "host/process_identity.h"

#include "host/digit_text.h"
#include "host/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace zzp {

namespace {

// A small file of the system's, such as one under /proc; empty when it
// cannot be read.
std::string systemFile(const std::string& path) {
    // One read of at most 4096 bytes is made, so a longer file comes back cut at that size.
    constexpr std::size_t kMostBytes = 4096;
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string bytes(kMostBytes, '\0');
    // A failed open and a failed read both give -1, which becomes an empty string below.
    const ssize_t got = fd.get() < 0 ? -1 : ::read(fd.get(), bytes.data(), bytes.size());
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace

std::string processStart(pid_t pid) {
    // The first space after the name's parenthesis leads to field 3, so the twentieth leads to
    // field 22.
    constexpr int kFieldsAfterName = 20;
    const std::string stat = systemFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t at = stat.rfind(')');
    for (int field = 0; field < kFieldsAfterName && at != std::string::npos; ++field) {
        at = stat.find(' ', at + 1);
    }
    // An unreadable file has no parenthesis and skips the loop; one with too few fields runs out
    // of spaces inside it. Both end here.
    if (at == std::string::npos) return {};
    const std::size_t end = stat.find(' ', at + 1);
    const std::string start = stat.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    return allOf(start, kDecimalDigits) ? start : std::string();
}

const std::string& bootTag() {
    constexpr std::size_t kTagDigits = 8;
    static const std::string tag = [] {
        // The id's first hyphen comes after eight hex digits, so the cut takes its whole first
        // group.
        const std::string id = systemFile("/proc/sys/kernel/random/boot_id").substr(0, kTagDigits);
        // The fallback is one digit long and so can't equal a real tag of eight.
        return id.size() == kTagDigits && allOf(id, kHexDigits) ? id : std::string("0");
    }();
    return tag;
}

}  // namespace zzp
