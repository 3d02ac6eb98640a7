// SPDX-License-Identifier: MIT

#include <fstream>

#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

using Commands = ScriptFixture;

TEST_F(Commands, F2StartsOnceAndEveryKeyHidesThePrompt) {
    auto s = run("load\n" + key('A'));
    EXPECT_EQ(s["Label7top"], -2000.0) << "any key hides the prompt";
    s = run(key(kKeyF2));
    EXPECT_TRUE(s["Timer1"][0]);
    EXPECT_EQ(s["startLocked"], 1);
    EXPECT_EQ(s["gameStarted"], 1);
    const int stage = s["stage"];
    s = run(key(kKeyF2));
    EXPECT_EQ(s["stage"], stage) << "a second F2 changes nothing";
}

TEST_F(Commands, StartFromTheMenuRunsOnlyWhileUnlocked) {
    auto s = run("load\nset startLocked 1\nmenu mnuStart");
    EXPECT_FALSE(s["Timer1"][0]);
    s = run("set startLocked 0\nmenu mnuStart");
    EXPECT_TRUE(s["Timer1"][0]);
    EXPECT_EQ(s["startLocked"], 1);
}

TEST_F(Commands, OkWithoutAnEntryWindowEntersNothing) {
    const auto before = run("load");
    const auto s = run("set pendingScore 500\nentry Someone");
    EXPECT_EQ(s["Label6"], before["Label6"]);
    EXPECT_EQ(s["events"], Json::array()) << "nothing saved";
}

TEST_F(Commands, TheFirstStartUsesTheRoundPreparedByTheReset) {
    const auto before = run("load");
    const auto s = run("menu mnuStart");
    EXPECT_EQ(s["Image2"], before["Image2"]);
    EXPECT_EQ(s["hitIndex"], before["hitIndex"]);
    EXPECT_EQ(s["Label7top"], -2000.0);
}

TEST_F(Commands, F3ResetsAndShowsThePromptWhileClearHidesIt) {
    run("load\n" + key(kKeyF2) + "set Timer2.enabled 1\n" + key(kKeySpace) + "set totalScore 80");
    auto s = run(key(kKeyF3));
    EXPECT_EQ(s["shotLive"], 0);
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["totalScore"], 0);
    EXPECT_EQ(s["Label2"], "0");
    EXPECT_EQ(s["Label7top"], 0.0);
    EXPECT_TRUE(s["Timer3"][0]) << "the reset leaves the player-ball clock ticking";
    EXPECT_EQ(s["Image3"], Json::parse("[0.0, -1000.0, false]"));
    s = run("menu mnuClar");
    EXPECT_EQ(s["Label7top"], -2000.0);
}

TEST_F(Commands, SoundMenusMoveTheCheckAndSaveTheTable) {
    std::ofstream(scoreFile(), std::ios::binary) << "120,\"x\",0,\"\",0,\"\",0,\"\",0\r\n";
    auto s = run("load\nmenu mnuNasi");
    EXPECT_EQ(s["soundOff"], 1);
    EXPECT_FALSE(s["mnuAri"]);
    EXPECT_TRUE(s["mnuNasi"]);
    EXPECT_EQ(s["events"], Json::parse(R"([["save"]])"));
    std::ifstream file(scoreFile(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), {}), "120,\"x\",0,\"\",0,\"\",0,\"\",1\r\n");
    s = run("menu mnuClar");
    EXPECT_TRUE(s["mnuNasi"]) << "the setting is read back at the reset";
    s = run("menu mnuAri");
    EXPECT_TRUE(s["mnuAri"]);
    EXPECT_EQ(s["soundOff"], 0);
}

// The design checks both sound items; the load leaves checked only the one
// the score file's setting names.
TEST_F(Commands, TheLoadChecksOnlyTheSoundItemOfTheFilesSetting) {
    for (const int soundOff : {0, 1}) {
        SCOPED_TRACE("soundOff " + std::to_string(soundOff));
        std::ofstream(scoreFile(), std::ios::binary) << "0,\"\",0,\"\",0,\"\",0,\"\"," << soundOff << "\r\n";
        ScriptRunner runner(scoreFile(), dir_);
        runner.execute("load");
        const auto s = *runner.execute("dump");
        EXPECT_EQ(s["mnuAri"], soundOff == 0);
        EXPECT_EQ(s["mnuNasi"], soundOff == 1);
    }
}

TEST_F(Commands, ADamagedScoreFileGivesAnEmptyTableAndIsKeptAside) {
    std::ofstream(scoreFile(), std::ios::binary) << "12x,\"a\"\r\n";
    auto s = run("load");
    EXPECT_EQ(s["scores"][0], Json::parse(R"([0, ""])"));
    EXPECT_EQ(s["events"], Json::array()) << "no message box";
    run("menu mnuNasi");
    EXPECT_TRUE(std::filesystem::exists(scoreFile().string() + ".bak"));
}

TEST_F(Commands, AFailedSaveIsReportedAndPlayGoesOn) {
    run("load");
    std::filesystem::remove_all(dir_);
    const auto s = run("menu mnuNasi");
    EXPECT_EQ(s["events"], Json::parse(R"([["message",
        "得点ファイル「zpom.ini」に書き込めませんでした。得点表はこのまま使えます。"]])"))
        << "a write that did not take place is not logged as a save";
    EXPECT_EQ(s["soundOff"], 1);
}

TEST_F(Commands, HelpAndEndCallTheHelpViewerAndEndTheProgram) {
    auto s = run("load\nmenu mnuMoku");
    EXPECT_EQ(s["events"], Json::parse(R"([["help", "contents", "z_pom.HLP"]])"))
        << "no help file beside the program: the bare name";
    s = run("menu mnuEnd");
    EXPECT_EQ(s["events"], Json::parse(R"([["help", "quit", "z_pom.HLP"], ["cue", "ok.wav", "wait"]])"));
    EXPECT_TRUE(s["ended"]);
    s = run(key(kKeyF2) + "menu mnuStart");
    EXPECT_FALSE(s["Timer1"][0]) << "nothing runs after the exit sequence";
}

// The exit can come with any window open: the title window of the version
// command, the entry window of a qualifying game (it stays open through a
// new game), a round under way.
TEST_F(Commands, TheExitClosesEveryWindowAndStopsEveryClock) {
    run("load\n" + key(kKeyF2) + "set totalScore 90\nset Timer2.enabled 1\nset timeLeft 1\ntick Timer2");
    auto s = run(key(kKeyF3) + key(kKeyF2) + "menu mnuBazyon");
    ASSERT_TRUE(s["entryOpen"]);
    ASSERT_NE(s["title"], nullptr);
    ASSERT_TRUE(s["Timer1"][0]);
    s = run("menu mnuEnd");
    EXPECT_TRUE(s["ended"]);
    EXPECT_FALSE(s["mainOpen"]);
    EXPECT_FALSE(s["entryOpen"]);
    EXPECT_EQ(s["title"], nullptr);
    for (const char* clock : {"Timer1", "Timer2", "Timer3"}) EXPECT_FALSE(s[clock][0]) << clock;
    EXPECT_FALSE(world().title.timer().enabled());
}

TEST_F(Commands, TheHelpFileBesideTheProgramIsUsed) {
    std::ofstream(dir_ / "z_pom.HLP") << "# 1 x\n";
    const auto s = run("load\nmenu mnuMoku");
    EXPECT_EQ(s["helpFile"], (dir_ / "z_pom.HLP").string());
    // The folder written with its closing slash names the same file; no folder
    // at all, none: the bare name.
    ScriptRunner slashed(scoreFile(), dir_ / "");
    slashed.execute("load");
    EXPECT_EQ((*slashed.execute("dump"))["helpFile"], (dir_ / "z_pom.HLP").string());
    ScriptRunner noFolder(scoreFile(), "");
    noFolder.execute("load");
    EXPECT_EQ((*noFolder.execute("dump"))["helpFile"], "z_pom.HLP");
}

TEST_F(Commands, SoundOffSilencesTheExit) {
    const auto s = run("load\nmenu mnuNasi\nmenu mnuEnd");
    EXPECT_EQ(countEvents(s, Json::parse(R"(["cue", "ok.wav", "wait"])")), 0);
}

// An error inside a handler is shown to the player and ends only that
// handler: the lamp of a ball that does not exist cannot be lit.
TEST_F(Commands, AnErrorInATickIsShownAndLeavesItsClockOff) {
    const auto s = run("load\n" + key(kKeyF2) + "set hitIndex 9\nset revealDelay 1\n" + tick(ClockId::Timer1));
    EXPECT_EQ(s["events"], Json::parse(R"([["message", "エラー"]])"));
    EXPECT_FALSE(s["Timer1"][0]) << "a tick that meets an error leaves its clock off";
    EXPECT_EQ(s["revealTicks"], 1) << "what the tick did before the error stays";
    EXPECT_FALSE(run(tick(ClockId::Timer1))["Timer1"][0]);
}

// A reset lets go of the steering latch, so the next game's first arrow turns.
TEST_F(Commands, TheResetReleasesTheSteeringLatch) {
    run("load\n" + key(kKeyF2) + "set shotLive 1\n" + key(kKeyRight));
    ASSERT_EQ(run("")["steerLatch"], 1);
    EXPECT_EQ(run(key(kKeyF3))["steerLatch"], 0);
}

// A new main window starts from every variable at 0, whatever was set before.
TEST_F(Commands, TheMainWindowStartsFromEveryVariableAtZero) {
    const auto s = run("set shotDir 2\nset shotDx 5\nset shotDy 7\nload");
    EXPECT_EQ(s["shotDir"], 0);
    EXPECT_EQ(s["shotDx"], 0);
    EXPECT_EQ(s["shotDy"], 0);
}

}  // namespace
}  // namespace zzp::test
