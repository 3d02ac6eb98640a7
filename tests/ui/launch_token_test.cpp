// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "ui/session/launch_token.h"

namespace zzp::test {
namespace {

// The time of the launching click is the number a startup id ends with;
// anything else carries none, and the running copy then asks with its own.
TEST(LaunchToken, TheLaunchTimeIsTheStartupIdsLastNumber) {
    struct Case {
        const char* startupId;
        std::optional<std::uint32_t> time;
    };
    constexpr Case cases[] = {
        {"kwin-2130-host-zingzingpom_TIME4012345", 4012345},
        {"gnome-shell/Zing!Zing!Pom/2130-1-host_TIME17", 17},
        {"a_TIME1_TIME2", 2},
        {"", std::nullopt},
        {"no-time-at-all", std::nullopt},
        {"host_TIME", std::nullopt},
        {"host_TIME12x", std::nullopt},
        {"host_TIME0", std::nullopt},
        {"host_TIME-5", std::nullopt},
        {"host_TIME4294967296", std::nullopt},
    };
    for (const Case& c : cases) {
        const LaunchToken launch{c.startupId, ""};
        EXPECT_EQ(launch.launchTime(), c.time) << c.startupId;
    }
}

}  // namespace
}  // namespace zzp::test
