// SPDX-License-Identifier: MIT

#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

using TitleWindow = ScriptFixture;

TEST_F(TitleWindow, BallsTurnBackIntoTheBandAfterCrossingIt) {
    auto s = run("start");
    EXPECT_EQ(s["title"], Json::parse("[[540.0,1200.0,50,-50],[2730.0,1170.0,-50,50],"
                                      "[2010.0,1170.0,-50,-50],[1320.0,1170.0,50,50]]"));
    EXPECT_FALSE(s["mainOpen"]);
    for (int t = 0; t < 13; ++t) s = run("tick title.Timer1");
    EXPECT_EQ(s["title"][1][1], 1820.0);
    EXPECT_EQ(s["title"][1][3], -50) << "1820 + 480 > 2265: ball 1 turns up";
    s = run("tick title.Timer1");
    EXPECT_EQ(s["title"][0][1], 500.0);
    EXPECT_EQ(s["title"][0][3], 50) << "500 < 525: ball 0 turns down";
    s = run("tick title.Timer1");
    EXPECT_EQ(s["title"][0][1], 550.0);
    for (int t = 15; t < 55; ++t) s = run("tick title.Timer1");
    EXPECT_EQ(s["title"][1][0], -20.0);
    EXPECT_EQ(s["title"][1][2], 50) << "left -20 < 0: ball 1 turns right";
}

TEST_F(TitleWindow, ABallFlushWithTheRightEdgeKeepsGoingAndTurnsOneStepPast) {
    auto s = run("start");
    for (int t = 0; t < 122; ++t) s = run("tick title.Timer1");
    EXPECT_EQ(s["title"][1][0], 3330.0);
    EXPECT_EQ(s["title"][1][2], 50) << "3330 + 480 = 3810: still inside";
    s = run("tick title.Timer1");
    EXPECT_EQ(s["title"][1][0], 3380.0);
    EXPECT_EQ(s["title"][1][2], -50);
}

TEST_F(TitleWindow, ClosingAtStartUpSoundsEvenWhenTheSavedSettingIsOff) {
    run("load\nmenu mnuNasi\nmenu mnuEnd");
    ScriptRunner fresh(scoreFile(), dir_);
    fresh.execute("start");
    fresh.execute("titleclose");
    const auto s = *fresh.execute("dump");
    EXPECT_EQ(s["events"][0], Json::parse(R"(["cue", "pon.wav", "wait"])"));
    EXPECT_TRUE(s["mainOpen"]);
    EXPECT_EQ(s["title"], nullptr);
    EXPECT_EQ(s["soundOff"], 1) << "the setting is read when the main window loads";
    fresh.execute("menu mnuBazyon");
    fresh.execute("dump");
    fresh.execute("titleclose");
    EXPECT_EQ((*fresh.execute("dump"))["events"], Json::array()) << "later closings follow the setting";
}

// Only an open title window closes: a close that comes after it sounds no
// cue and leaves the game behind as it was.
TEST_F(TitleWindow, ClosingATitleWindowThatIsNotOpenDoesNothing) {
    run("start\ntitleclose");
    const Json before = run("");
    const Json after = run("titleclose");
    EXPECT_EQ(after["events"], Json::array());
    EXPECT_EQ(after, before);
}

// A field size given before the main window exists is the new window's: the
// first round places its balls on it.
TEST_F(TitleWindow, AFieldSizeGivenBeforeTheMainWindowIsItsOwn) {
    const Json s = run("field 6000 4000\n" + roundDraws(0, 0, "0 0 0 0 0", 0) + "start\ntitleclose");
    // Ball 0 centred at a third of the width, its 480-twip box above the centre line.
    EXPECT_EQ(s["Image2"][0], Json::parse("[1760.0, 1280.0, true]"));
}

TEST_F(TitleWindow, VersionInformationTwiceLeavesOneWindowWhereItWas) {
    auto s = run("load\nmenu mnuBazyon\ntick title.Timer1\nmenu mnuBazyon");
    EXPECT_EQ(s["title"][0], Json::parse("[590.0, 1150.0, 50, -50]")) << "the second choice only brings it forward";
    EXPECT_TRUE(s["mainOpen"]);
    s = run("titleclose");
    EXPECT_EQ(s["title"], nullptr);
    EXPECT_EQ(s["stage"], 1) << "the game behind it is left as it was";
}

}  // namespace
}  // namespace zzp::test
