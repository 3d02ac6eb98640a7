// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>

#include "ui/session/session_platform.h"

namespace zzp::test {
namespace {

struct Case {
    const char* what;
    SessionEnvironment session;
    const char* platform;
};

// A Wayland session goes through Xwayland when there is one; a platform the
// user names, or a session with no X display, is left to Qt.
const std::array kCases = {
    Case{"an X session", {"", false, "x11", ":0"}, ""},
    Case{"a Wayland display with Xwayland", {"", true, "", ":1"}, "xcb;wayland"},
    Case{"a Wayland session type with Xwayland", {"", false, "wayland", ":1"}, "xcb;wayland"},
    Case{"a Wayland session without Xwayland", {"", true, "wayland", ""}, ""},
    Case{"a Wayland session, native Wayland asked for", {"wayland", true, "wayland", ":1"}, ""},
    Case{"a Wayland session, X asked for", {"xcb", true, "wayland", ":1"}, ""},
    Case{"no session at all", {"", false, "", ""}, ""},
    Case{"a session type of tty with a display", {"", false, "tty", ":0"}, ""},
};

TEST(SessionPlatform, RunsAWaylandSessionThroughXwaylandUnlessTold) {
    for (const Case& c : kCases) {
        EXPECT_EQ(platformFor(c.session), QByteArray(c.platform)) << c.what;
    }
}

}  // namespace
}  // namespace zzp::test
