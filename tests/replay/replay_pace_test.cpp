// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <filesystem>

#include "protocol/script_command.h"
#include "tests/core/script_lines.h"
#include "tools/script/script_runner.h"
#include "ui/recording/replay_pace.h"

namespace zzp::test {
namespace {

// The driver's game stands in for the desktop's: the pace only reads its clocks.
class ReplayPaceTest : public testing::Test {
protected:
    static GameInput inputOf(const std::string& line) { return std::get<InputCommand>(*parseScriptLine(line)).input; }

    // Runs one input line at `at` and gives the time the next line is due.
    std::int64_t run(const std::string& line, std::int64_t at, const std::string& next) {
        runner.execute(line);
        pace.ran(inputOf(line), at, runner.game().world());
        return pace.due(inputOf(next));
    }

    ScriptRunner runner{std::filesystem::temp_directory_path() / "zzp-pace-test-none.ini",
                        std::filesystem::temp_directory_path()};
    ReplayPace pace;
};

TEST_F(ReplayPaceTest, TicksComeOneIntervalAfterTheClockStartedOrLastTickedOtherInputsAtOnce) {
    const struct {
        std::string line;
        std::int64_t at;
        std::string next;
        std::int64_t due;
    } steps[] = {
        {"start", 0, "tick title.Timer1", 100},           {"tick title.Timer1", 130, "tick title.Timer1", 230},
        {"tick title.Timer1", 230, keyLine(kKeyF2), 230}, {"titleclose", 400, "tick Timer3", 500},
        {keyLine(kKeyF2), 450, "tick Timer1", 570},       {keyLine(kKeyF2), 450, "tick Timer3", 500},
        {"tick Timer3", 500, "tick Timer3", 600},         {"tick Timer1", 590, "tick Timer1", 710},
        {keyUpLine(kKeyF2), 800, "tick Timer1", 800},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(run(step.line, step.at, step.next), step.due) << step.line << " then " << step.next;
    }
}

}  // namespace
}  // namespace zzp::test
