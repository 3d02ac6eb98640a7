// SPDX-License-Identifier: MIT

// Speed of the rules: a tick must stay far below a millisecond so the view
// gets the frame budget. Run: build/bench/zzp_core_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/player_ball.h"
#include "core/round_setup.h"
#include "core/target_motion.h"
#include "tools/script/script_runner.h"

namespace zzp {
namespace {

const std::filesystem::path kNoScoreFile = std::filesystem::temp_directory_path() / "zzp-bench-none" / "zpom.ini";

// A loaded main window with sound off, so bounces log nothing.
struct LoadedGame {
    ScriptPlatform platform{kNoScoreFile, std::filesystem::temp_directory_path()};
    Game game{platform.ports()};
    World& world = game.mutableWorld();

    LoadedGame() {
        game.showMain();
        world.globals.soundOff = 1;
    }
};

void targetTickStageFour(benchmark::State& state) {
    LoadedGame g;
    g.world.state.stage = 3;
    initgame(g.world);
    for (auto _ : state) {
        targetTick(g.world);
        benchmark::DoNotOptimize(g.world.state.ballDir);
    }
}
BENCHMARK(targetTickStageFour);

void shotTickInFlight(benchmark::State& state) {
    LoadedGame g;
    g.world.state.stage = 3;
    g.platform.queueDraw(0.0);  // layout 0
    initgame(g.world);
    g.world.form().timer2.setEnabled(true);
    g.platform.queueDraw(0.0);  // the top-left corner
    launchShot(g.world);
    Sprite& ball = g.world.form().playerBall;
    for (auto _ : state) {
        // Back to a spot where the next step touches nothing.
        ball.left = 100;
        ball.top = 100;
        shotTick(g.world);
        benchmark::DoNotOptimize(ball.left);
    }
}
BENCHMARK(shotTickInFlight);

// 10,000 ticks of play, scripted: rounds start, balls move, the countdown
// runs out and a new game begins.
std::vector<std::string> scriptedGame() {
    std::vector<std::string> lines{"load"};
    int ticks = 0;
    while (ticks < 10000) {
        lines.push_back("key 113");
        for (int t = 0; t < 400 && ticks < 10000; ++t, ticks += 3) {
            lines.push_back("tick Timer1");
            lines.push_back("tick Timer2");
            lines.push_back("tick Timer3");
        }
        lines.push_back("key 114");
    }
    return lines;
}

void scriptedGameOf10000Ticks(benchmark::State& state) {
    const std::vector<std::string> lines = scriptedGame();
    for (auto _ : state) {
        ScriptRunner runner(kNoScoreFile, std::filesystem::temp_directory_path());
        runner.execute("set soundOff 1");
        for (const std::string& line : lines) runner.execute(line);
        auto totalScore = runner.game().world().state.totalScore;
        benchmark::DoNotOptimize(totalScore);
    }
    state.counters["per_tick_ns"] =
        benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(scriptedGameOf10000Ticks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zzp
