// SPDX-License-Identifier: MIT

#include <fstream>

#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

const Json kMiss = Json::parse(R"(["cue", "miss.wav", "wait"])");
const Json kOk = Json::parse(R"(["cue", "ok.wav", "wait"])");

class RoundEnd : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        run("load\n" + key(kKeyF2));
    }
    void writeScores(const std::string& line) { std::ofstream(scoreFile(), std::ios::binary) << line; }
    // The player's ball lands on the ball to hit with `timeLeft` on the clock.
    Json hitWith(int timeLeft) {
        return run("set Timer2.enabled 1\nset timeLeft " + std::to_string(timeLeft) +
                   "\nset shotLive 1\nset Image3.left 0\nset Image3.top 0\nset hitIndex 0\n"
                   "set Image2(0).left 100\nset Image2(0).top 100\ntick Timer3");
    }
};

TEST_F(RoundEnd, CountdownReachingZeroLosesTheGame) {
    auto s = run("set Timer2.enabled 1\nset timeLeft 2\ntick Timer2");
    EXPECT_EQ(s["Label4"], " 1");
    EXPECT_TRUE(s["Timer2"][0]);
    s = run("tick Timer2");
    EXPECT_EQ(s["Label4"], " 0");
    EXPECT_EQ(s["stage"], 0);
    EXPECT_EQ(s["startLocked"], 1);
    EXPECT_EQ(s["Label2"], " 0");
    EXPECT_EQ(s["events"], Json::array({kMiss}));
    EXPECT_EQ(s["printed"], Json::parse(R"([[2300.0, 50.0,
        "ミス!!!   合計点は 0点です。\r\n         再度ゲームをする時はＦ３かクリアを押して下さい。"]])"));
    EXPECT_FALSE(s["Timer1"][0]);
    EXPECT_FALSE(s["Timer3"][0]);
    s = run(key(kKeyF2));
    EXPECT_FALSE(s["Timer1"][0]) << "Start does nothing after a lost game";
}

// The countdown ends the shot still flying with the round: the dump shows
// the ball stopped and the game over, as after a round with no shot at all.
TEST_F(RoundEnd, TheCountdownRunningOutEndsAShotInFlight) {
    for (const int shotLive : {0, 1}) {
        SCOPED_TRACE(shotLive == 1 ? "a shot in flight" : "no shot");
        run(key(kKeyF3) + key(kKeyF2) + "set Timer2.enabled 1\nset timeLeft 1\nset shotLive " +
            std::to_string(shotLive) + "\nset Image3.left 3000\nset Image3.top 3000\n" + clearObstacles());
        const auto s = run("tick Timer2\ntick Timer3");
        EXPECT_EQ(s["shotLive"], 0);
        EXPECT_EQ(s["phase"], "gameOver");
        EXPECT_EQ(s["Image3"][0], 3000) << "the ball moves no more";
    }
}

TEST_F(RoundEnd, WinningScoresTheTimeLeftAndUnlocksStart) {
    const auto s = hitWith(37);
    EXPECT_EQ(s["totalScore"], 37);
    EXPECT_EQ(s["Label2"], " 37");
    EXPECT_EQ(s["startLocked"], 0);
    EXPECT_EQ(s["events"], Json::array({kOk}));
    EXPECT_EQ(s["printed"], Json::parse(R"([[2700.0, 50.0,
        "得点は、 37点です。\r\n   ボールが増えます。Ｆ２かはじめボタンを押すと開始します。"]])"));
}

TEST_F(RoundEnd, WinningStageFourSaysTheBallsDecrease) {
    run("set stage 4");
    const auto s = hitWith(5);
    EXPECT_EQ(s["printed"][0][2], "得点は、 5点です。\r\n   ボールが減ります。Ｆ２かはじめボタンを押すと開始します。");
}

TEST_F(RoundEnd, SoundOffPlaysNoCue) {
    run("menu mnuNasi");
    const auto s = hitWith(5);
    EXPECT_EQ(countEvents(s, kOk), 0);
}

TEST_F(RoundEnd, QualifyingTotalsOpenTheEntryWindowAtTheirRank) {
    struct Case {
        int total;
        bool opens;
        int rank;
    };
    // Rows 300, 200, 100, 50; a total equal to a row ranks below it.
    const Case cases[] = {{50, false, 0}, {51, true, 3},  {100, true, 3},
                          {101, true, 2}, {300, true, 1}, {301, true, 0}};
    for (const Case& c : cases) {
        writeScores("300,\"a\",200,\"b\",100,\"c\",50,\"d\",0\r\n");
        const auto s = run("menu mnuClar\n" + key(kKeyF2) + "set totalScore " + std::to_string(c.total) +
                           "\nset pendingRank 9\nset Timer2.enabled 1\nset timeLeft 1\ntick Timer2");
        EXPECT_EQ(s["entryOpen"], c.opens) << c.total;
        if (c.opens) {
            EXPECT_EQ(s["pendingRank"], c.rank) << c.total;
            EXPECT_EQ(s["pendingScore"], c.total);
        }
        run("entryclose");
    }
}

TEST_F(RoundEnd, ATotalPastTheTablesReachIsEnteredAtItsCeiling) {
    const auto s = run("set totalScore 40000\nset Timer2.enabled 1\nset timeLeft 1\ntick Timer2");
    EXPECT_TRUE(s["entryOpen"]);
    EXPECT_EQ(s["pendingScore"], 32767);
    EXPECT_EQ(s["pendingRank"], 0);
    EXPECT_EQ(s["Label2"], " 40000");
}

TEST_F(RoundEnd, EntryInsertsTheNameSavesAndRefreshesTheBoard) {
    writeScores("300,\"a\",200,\"b\",100,\"c\",50,\"d\",0\r\n");
    run("menu mnuClar\n" + key(kKeyF2) + "set totalScore 250\nset Timer2.enabled 1\nset timeLeft 1\ntick Timer2");
    const auto s = run("entry 太郎");
    EXPECT_FALSE(s["entryOpen"]);
    EXPECT_EQ(s["scores"], Json::parse(R"([[300,"a"],[250,"太郎"],[200,"b"],[100,"c"]])"));
    EXPECT_EQ(s["Label5"], Json::parse(R"([" 300"," 250"," 200"," 100"])"));
    EXPECT_EQ(s["Label6"], Json::parse(R"(["a","太郎","b","c"])"));
    EXPECT_EQ(countEvents(s, Json::parse(R"(["save"])")), 1);
    std::ifstream file(scoreFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(bytes, "300,\"a\",250,\"\x91\xBE\x98\x59\",200,\"b\",100,\"c\",0\r\n") << "the file is CP932";
}

TEST_F(RoundEnd, ClosingTheEntryWindowEntersNothing) {
    run("set totalScore 250\nset Timer2.enabled 1\nset timeLeft 1\ntick Timer2");
    const auto s = run("entryclose\nentry late");
    EXPECT_EQ(s["scores"][0], Json::parse(R"([0, ""])"));
    EXPECT_EQ(countEvents(s, Json::parse(R"(["save"])")), 0);
    EXPECT_FALSE(std::filesystem::exists(scoreFile())) << "nothing is written unless asked";
}

TEST_F(RoundEnd, ANameIsCleanedSoTheFileReadsBackWhatTheBoardShows) {
    run("set totalScore 250\nset Timer2.enabled 1\nset timeLeft 1\ntick Timer2");
    auto s = run("entry say \"hi\"\t☃");
    EXPECT_EQ(s["scores"][0][1], "say hi?");
    s = run("menu mnuClar");
    EXPECT_EQ(s["scores"][0], Json::parse(R"([250, "say hi?"])"));
}

}  // namespace
}  // namespace zzp::test
