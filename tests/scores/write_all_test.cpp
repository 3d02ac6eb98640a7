// SPDX-License-Identifier: MIT

// The write-all loop that the score file's save and the recording share, with
// the C library's write in front of it: what it reports is what they tell.

#include "host/write_all.h"
#include "tests/scores/libc_hooks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace zzp {
namespace {

// A write interrupted is made again; one refused, or one that takes none of
// the bytes, fails the whole with an error to report (never "Success").
TEST(WriteAll, FailsOnlyWhereAWriteFailsAndTellsWhy) {
    const std::string bytes = "900,\"Bob\"\r\n";
    const struct {
        const char* what;
        int error;
        bool written;
        int reported;
    } cases[] = {
        {"interrupted", EINTR, true, 0},
        {"refused", ENOSPC, false, ENOSPC},
        {"nothing taken", 0, false, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int, 2> pipe{};
        ASSERT_EQ(::pipe(pipe.data()), 0);
        hooks::refusal = {"write", c.error, 0};
        errno = 0;
        const bool written = writeAll(pipe[1], bytes);
        const int reported = written ? 0 : errno;
        EXPECT_TRUE(hooks::refusal.done);
        hooks::refusal = {};
        ::close(pipe[1]);
        std::string got(bytes.size() + 1, '\0');
        const ssize_t read = ::read(pipe[0], got.data(), got.size());
        ::close(pipe[0]);
        got.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(got, c.written ? bytes : std::string());
    }
}

}  // namespace
}  // namespace zzp
