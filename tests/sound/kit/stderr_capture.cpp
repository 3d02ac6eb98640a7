// SPDX-License-Identifier: MIT

#include "tests/sound/kit/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zzp::testkit {

StderrCapture::StderrCapture() {
    auto pattern = (std::filesystem::temp_directory_path() / "zzp-stderr-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "mkstemp");
    }
    file_ = pattern;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

std::string StderrCapture::text() const {
    std::ifstream in(file_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t StderrCapture::lineCount() const {
    const auto all = text();
    return static_cast<std::size_t>(std::ranges::count(all, '\n'));
}

std::size_t StderrCapture::linesMentioning(std::string_view word) const {
    std::istringstream lines(text());
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.find(word) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace zzp::testkit
