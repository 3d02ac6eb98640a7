// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "protocol/script_words.h"
#include "tests/core/script_lines.h"
#include "tools/script/script_runner.h"

namespace zzp::test {

// Runs driver scripts in a fresh folder of its own, so the score file is real
// but private to the test.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("zzp-core-test-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
        runner_ = std::make_unique<ScriptRunner>(dir_ / "zpom.ini", dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the lines and returns the state after them, with the events since
    // the last dump.
    nlohmann::ordered_json run(const std::string& script) {
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line)) {
            runner_->execute(line);
        }
        return *runner_->execute("dump");
    }

    std::filesystem::path scoreFile() const { return dir_ / "zpom.ini"; }
    const World& world() const { return runner_->game().world(); }

    std::filesystem::path dir_;
    std::unique_ptr<ScriptRunner> runner_;
};

// Draws for one round setup: layout, reveal delay, five directions, the ball to hit.
inline std::string roundDraws(double layout, double delay, const std::string& dirs, double hit) {
    return "rand " + doubleWord(layout) + ' ' + doubleWord(delay) + ' ' + dirs + ' ' + doubleWord(hit) + '\n';
}

}  // namespace zzp::test

namespace zzp::test {

using Json = nlohmann::ordered_json;

// Moves every obstacle far off the field, so only walls and balls interact.
inline std::string clearObstacles() {
    std::string lines;
    for (int j = 0; j < 12; ++j) lines += "set Image4(" + std::to_string(j) + ").left -5000\n";
    return lines;
}

// Puts target ball i at (left, top) heading `dir`, with the matching step.
inline std::string placeBall(int i, double left, double top, int dir) {
    static const int dx[] = {-130, 130, -130, 130};
    static const int dy[] = {-130, -130, 130, 130};
    const std::string n = std::to_string(i);
    return "set Image2(" + n + ").left " + doubleWord(left) + "\nset Image2(" + n + ").top " + doubleWord(top) +
           "\nset ballDir(" + n + ") " + std::to_string(dir) + "\nset ballDx(" + n + ") " + std::to_string(dx[dir]) +
           "\nset ballDy(" + n + ") " + std::to_string(dy[dir]) + '\n';
}

inline int countEvents(const Json& state, const Json& event) {
    int n = 0;
    for (const auto& e : state["events"]) n += e == event;
    return n;
}

}  // namespace zzp::test
