// SPDX-License-Identifier: MIT

#include "protocol/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "protocol/script_error.h"

namespace zzp {
namespace {

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

// The file is looked at through a handle opened without blocking; the stream
// then opens that very file through the handle, so nothing put at the name in
// between is read instead.
ScriptFile::ScriptFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw ScriptError("cannot open it (" + errorText(errno) + ")");
    struct stat info = {};
    const int statError = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (statError == 0 && S_ISREG(info.st_mode)) in_.open("/proc/self/fd/" + std::to_string(fd), std::ios::binary);
    const int openError = errno;
    ::close(fd);
    if (statError != 0) throw ScriptError("cannot open it (" + errorText(statError) + ")");
    if (!S_ISREG(info.st_mode)) {
        throw ScriptError(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    if (!in_) throw ScriptError("cannot open it (" + errorText(openError) + ")");
}

}  // namespace zzp
