// SPDX-License-Identifier: MIT

#include "tests/core/script_fixture.h"

#include "core/obstacle_layouts.h"
#include "core/round_setup.h"

namespace zzp::test {
namespace {

using RoundSetup = ScriptFixture;

TEST_F(RoundSetup, LoadPreparesStageOneWithItsDraws) {
    // layout 1, delay 0.1*80+10 = 18, directions 0 1 2 3 0, hit 0.7*2 -> 1
    const auto s = run(roundDraws(0.5, 0.1, "0.0 0.3 0.6 0.9 0.2", 0.7) + "load");
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["layout"], 1);
    EXPECT_EQ(s["revealDelay"], 18);
    EXPECT_EQ(s["ballDir"], Json::parse("[0,1,2,3,0]"));
    EXPECT_EQ(s["hitIndex"], 1);
    EXPECT_EQ(s["Label4"], " 250");
    EXPECT_EQ(s["Label2"], "0");
    // The reset applies the velocity rule to the codes just drawn.
    EXPECT_EQ(s["ballDx"], Json::parse("[-130,130,-130,130,-130]"));
    EXPECT_EQ(s["ballDy"], Json::parse("[-130,-130,130,130,-130]"));
    // Ball 0 above the centre line at W/3, ball 1 below it at 2W/3.
    EXPECT_EQ(s["Image2"][0], Json::parse("[2655.0, 2257.5, true]"));
    EXPECT_EQ(s["Image2"][1], Json::parse("[5550.0, 3217.5, true]"));
    EXPECT_FALSE(s["Image2"][2][2]);
    EXPECT_EQ(s["Image3"], Json::parse("[0.0, -1000.0, false]"));
    EXPECT_EQ(s["Image1"], Json::parse("[false,false,false,false,false]"));
    EXPECT_EQ(s["Timer1"], Json::parse("[false, 120]"));
    EXPECT_EQ(s["Timer2"], Json::parse("[false, 100]"));
    EXPECT_EQ(s["Timer3"], Json::parse("[true, 100]"));
    EXPECT_EQ(s["Label7top"], 0.0);
}

// Wins the round in progress by putting the player's ball on the ball to hit.
std::string winRound() {
    return "set Timer2.enabled 1\nset timeLeft 100\n" + key(kKeySpace) +
           "set Image3.left 0\nset Image3.top 0\n"
           "set Image2(0).left 100\nset Image2(0).top 100\nset hitIndex 0\n"
           "tick Timer3\n";
}

TEST_F(RoundSetup, StageCycleCutsTheBudgetAfterEachFullCycleDownToTen) {
    run("load\n" + key(kKeyF2) + winRound());
    std::vector<int> budgets;
    std::vector<int> stages;
    for (int round = 0; round < 4 * 15; ++round) {
        const auto s = run(key(kKeyF2) + winRound());
        stages.push_back(s["stage"]);
        budgets.push_back(s["roundTime"]);
    }
    EXPECT_EQ(std::vector<int>(stages.begin(), stages.begin() + 5), (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(budgets[2], 250);
    EXPECT_EQ(budgets[3], 230);
    EXPECT_EQ(budgets[3 + 4 * 11], 10) << "thirteenth cycle";
    EXPECT_EQ(budgets.back(), 10) << "no budget below 10, so the countdown always ends a round";
}

TEST_F(RoundSetup, StartAfterAWonRoundKeepsStepsAndPlacesTheNextStage) {
    run(roundDraws(0.0, 0.0, "0.0 0.0 0.0 0.0 0.0", 0.0) + "load\n" + key(kKeyF2) + winRound());
    const auto before = run("");
    const auto s = run(roundDraws(0.0, 0.0, "0.9 0.9 0.9 0.9 0.9", 0.99) + key(kKeyF2));
    EXPECT_EQ(s["stage"], 2);
    EXPECT_EQ(s["ballDir"], Json::parse("[3,3,3,3,3]"));
    EXPECT_EQ(s["ballDx"], before["ballDx"]) << "a new round keeps the old steps until the first bounce";
    EXPECT_EQ(s["ballDy"], before["ballDy"]);
    EXPECT_EQ(s["hitIndex"], 2);
    EXPECT_EQ(s["Image2"][0], Json::parse("[1931.25, 2257.5, true]"));
    EXPECT_EQ(s["Image2"][1], Json::parse("[4102.5, 3217.5, true]"));
    EXPECT_EQ(s["Image2"][2], Json::parse("[6273.75, 2257.5, true]"));
    EXPECT_EQ(s["Image1"][0], false) << "the lamp of the last round goes out";
    EXPECT_EQ(s["printed"].size(), 0u);
    EXPECT_EQ(s["Timer1"][0], true);
}

TEST_F(RoundSetup, EveryLayoutKeepsItsObstaclesInsideTheFieldAndApart) {
    run("load");
    for (double draw : {0.0, 0.4, 0.8}) {
        const auto s = run(roundDraws(draw, 0.0, "0 0 0 0 0", 0.0) + "menu mnuClar");
        const auto& obstacles = s["Image4"];
        for (int i = 0; i < kObstacles; ++i) {
            const double l = obstacles[i][0], t = obstacles[i][1];
            EXPECT_GE(l, 0);
            EXPECT_GE(t, 0);
            EXPECT_LE(l + 480, 8685);
            EXPECT_LE(t + 480, 5955);
            for (int j = 0; j < i; ++j) {
                const double l2 = obstacles[j][0], t2 = obstacles[j][1];
                const bool overlap = l < l2 + 480 && l2 < l + 480 && t < t2 + 480 && t2 < t + 480;
                EXPECT_FALSE(overlap) << "layout " << s["layout"] << " obstacles " << i << " and " << j;
            }
        }
    }
}

TEST_F(RoundSetup, RaisedObstacleOfLayoutTwoSitsOnTheCentreLine) {
    const auto s = run(roundDraws(0.9, 0.0, "0 0 0 0 0", 0.0) + "load");
    EXPECT_EQ(s["layout"], 2);
    EXPECT_EQ(s["Image4"][11], Json::parse("[4102.5, 2497.5]")) << "bottom edge on H/2 = 2977.5";
    EXPECT_EQ(s["Image4"][8], Json::parse("[4102.5, 4226.25]"));
}

TEST_F(RoundSetup, HitIndexNamesAVisibleBallAndTheDelayStaysInRange) {
    run("load");
    for (double draw : {0.0, 0.999999}) {
        const auto s = run(roundDraws(draw, draw, "0 0 0 0 0", draw) + "menu mnuClar");
        EXPECT_EQ(s["revealDelay"], draw == 0.0 ? 10 : 89);
        EXPECT_EQ(s["hitIndex"], draw == 0.0 ? 0 : 1);
    }
}

class ThrowingDraws : public RandomSource {
public:
    void reseed() override {}
    double draw() override { throw std::runtime_error("no draws"); }
};

TEST_F(RoundSetup, AnErrorSkipsTheRestAndShowsTheErrorBox) {
    ScriptPlatform platform(scoreFile(), dir_);
    const Ports usual = platform.ports();
    ThrowingDraws draws;
    World failing(Ports{usual.clocks, draws, usual.sound, usual.messages, usual.help, usual.windows, usual.scores});
    failing.main.emplace(usual.clocks);
    failing.state.stage = 1;
    failing.state.timeLeft = 3;
    initgame(failing);
    // The layout draw failed: the stage had advanced, nothing after it ran.
    EXPECT_EQ(failing.state.stage, 2);
    EXPECT_EQ(failing.state.timeLeft, 3);
    EXPECT_EQ(platform.takeEvents(), Json::parse(R"([["message", "エラー"]])"));
}

}  // namespace
}  // namespace zzp::test
