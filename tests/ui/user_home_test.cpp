// SPDX-License-Identifier: MIT

#include <pwd.h>
#include <unistd.h>

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

#include "ui/session/user_home.h"

namespace zzp::test {
namespace {

using Variable = std::optional<std::string>;

Variable variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? Variable(value) : std::nullopt;
}

void setVariable(const char* name, const Variable& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

// The environment as the test found it comes back afterwards.
class UserHome : public testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kTouched.size(); ++i) saved_[i] = variable(kTouched[i]);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kTouched.size(); ++i) setVariable(kTouched[i], saved_[i]);
    }

private:
    static constexpr std::array<const char*, 3> kTouched{"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
    std::array<Variable, kTouched.size()> saved_;
};

constexpr const char* kNoHome =
    "zingzingpom: HOME is not set to a whole path and the password database gives no home folder for this user; "
    "keeping the score table in the current folder\n";

TEST_F(UserHome, AnUnsetEmptyOrRelativeHomeComesFromThePasswordDatabase) {
    struct Case {
        Variable home;
        Variable recorded;  // none: the user has no record at all
        Variable expected;
    };
    const Case cases[] = {
        {"/home/set", "/home/recorded", "/home/set"},
        {std::nullopt, "/home/recorded", "/home/recorded"},
        {"", "/home/recorded", "/home/recorded"},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "", std::nullopt},
        {std::nullopt, "relative", std::nullopt},
        {"", std::nullopt, ""},
        {"relative", "/home/recorded", "/home/recorded"},
        {"relative", std::nullopt, "relative"},
    };
    for (const Case& c : cases) {
        setVariable("HOME", c.home);
        std::string recorded = c.recorded.value_or("");
        passwd user{};
        user.pw_dir = recorded.data();
        std::ostringstream err;
        const bool known = c.expected && c.expected->starts_with('/');
        EXPECT_EQ(ensureHome(c.recorded ? &user : nullptr, err), known) << recorded;
        EXPECT_EQ(variable("HOME"), c.expected) << recorded;
        EXPECT_EQ(err.str(), known ? "" : kNoHome) << recorded;
    }
}

// A relative base folder would put the table, its lock and the recordings
// under the current folder; the XDG rules have it ignored.
TEST_F(UserHome, ARelativeXdgFolderIsIgnoredAndAWholeOneKept) {
    struct Case {
        Variable given;
        Variable kept;
    };
    const Case cases[] = {{"reldata", std::nullopt},
                          {"./data", std::nullopt},
                          {"", std::nullopt},
                          {"/data/home", "/data/home"},
                          {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME"}) setVariable(name, c.given);
        ::setenv("HOME", "/home/set", 1);
        std::ostringstream err;
        ASSERT_TRUE(ensureHome(nullptr, err));
        for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME"}) {
            EXPECT_EQ(variable(name), c.kept) << name << "=" << c.given.value_or("(unset)");
        }
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
                  c.kept.value_or("/home/set/.local/share"));
    }
}

// The game's own call, with this machine's record of the user running the
// tests: the data folder is no longer "//.local/share" at the root.
TEST_F(UserHome, WithoutHomeTheDataFolderIsUnderTheRecordedHome) {
    const passwd* user = ::getpwuid(::getuid());
    if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') {
        GTEST_SKIP() << "this user has no home in the password database";
    }
    const std::string recorded = user->pw_dir;
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    std::ostringstream err;
    ASSERT_TRUE(ensureHome(::getpwuid(::getuid()), err));
    EXPECT_EQ(variable("HOME"), recorded);
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
              (recorded == "/" ? "" : recorded) + "/.local/share");
}

}  // namespace
}  // namespace zzp::test
