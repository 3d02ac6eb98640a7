// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zzp::testkit {

// Sends this process's standard error to a file while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written so far.
    std::string text() const;
    std::size_t lineCount() const;
    std::size_t linesMentioning(std::string_view word) const;

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

}  // namespace zzp::testkit
