// SPDX-License-Identifier: MIT

#include <fstream>

#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

using Scenario = ScriptFixture;

std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The script's text with each line ended by `lineEnd`.
std::string withLineEnds(const std::filesystem::path& file, std::string_view lineEnd) {
    std::string text;
    for (const std::string& line : lines(file)) text.append(line).append(lineEnd);
    return text;
}

// Runs the scenario `name`, its lines ended by `lineEnd`, and compares its
// dumps with those it must print.
void expectDumps(ScriptRunner& runner, const std::string& name, std::string_view lineEnd) {
    const std::filesystem::path dir = ZZP_SCENARIO_DIR;
    ASSERT_TRUE(std::filesystem::exists(dir / (name + ".script")));
    std::istringstream script(withLineEnds(dir / (name + ".script"), lineEnd));
    std::ostringstream out, err;
    ASSERT_EQ(runner.run(script, out, err), 0) << err.str();
    std::istringstream printed(out.str());
    const auto expected = lines(dir / (name + ".expected"));
    ASSERT_FALSE(expected.empty());
    std::size_t n = 0;
    for (std::string line; std::getline(printed, line); ++n) {
        ASSERT_LT(n, expected.size()) << "more dumps than expected";
        EXPECT_EQ(Json::parse(line), Json::parse(expected[n])) << "dump " << n + 1;
    }
    EXPECT_EQ(n, expected.size());
}

// Each scenario script comes with the dumps it must print, one JSON line each,
// and prints them as well with the CR LF line ends of a file from Windows.
TEST_F(Scenario, ScriptsPrintTheirExpectedDumps) {
    for (const char* name : {"won-cycle-and-high-score"}) {
        for (const std::string_view lineEnd : {"\n", "\r\n"}) {
            SCOPED_TRACE(std::string(name) + (lineEnd.size() == 2 ? " with CR LF" : " with LF"));
            std::filesystem::remove(scoreFile());
            ScriptRunner runner(scoreFile(), dir_);
            expectDumps(runner, name, lineEnd);
        }
    }
}

TEST_F(Scenario, AMalformedLineStopsTheScriptWithItsNumber) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"load\nfly away\n", "line 2: unknown command: fly\n"},
        {"# note\n\nkey\n", "line 3: key needs one whole number\n"},
        {"rand 1.5\n", "line 1: a draw lies in [0, 1): 1.5\n"},
        {"load\nset Image9(0).left 3\n", "line 2: unknown name: Image9\n"},
        {"load\nset stage 40000\n", "line 2: not a 16-bit integer: 40000\n"},
        {"tick Timer4\n", "line 1: unknown clock: Timer4\n"},
        {"menu mnuFly\n", "line 1: unknown menu command: mnuFly\n"},
        {"dump now\n", "line 1: dump takes no arguments\n"},
        {"ticks 12x\n", "line 1: unknown clock letter: x\n"},
        {"ticks\n", "line 1: ticks needs at least one clock letter\n"},
        {"wait -5\n", "line 1: wait needs a time of 0 or more\n"},
        {"wait soon\n", "line 1: wait needs one whole number\n"},
        {"wait 2147483648\n", "line 1: wait needs a number no larger than 2147483647\n"},
        {"key -2147483649\n", "line 1: key needs a number no smaller than -2147483648\n"},
        {"scorefile 120\n", "line 1: scorefile needs - or =BYTES\n"},
        {"scorefile =%4\n", "line 1: bad %XX escape\n"},
        {"helpfile\n", "line 1: helpfile needs a path\n"},
        {"close now\n", "line 1: close takes no arguments\n"},
    };
    for (const auto& c : cases) {
        ScriptRunner runner(scoreFile(), dir_);
        std::istringstream script(c.script);
        std::ostringstream out, err;
        EXPECT_EQ(runner.run(script, out, err), 2) << c.script;
        EXPECT_EQ(err.str(), c.error);
    }
}

}  // namespace
}  // namespace zzp::test
