// SPDX-License-Identifier: MIT

#include <string>

#include "protocol/script_words.h"
#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

const Json kPon = Json::parse(R"(["cue", "pon.wav", "nowait"])");

// Ball 0 and the sprite it is tested against stand still (no step), so a
// tick tests them exactly where they were placed. The other sprite, ball 1
// or obstacle 0, stands at kOther; every other obstacle is off the field.
constexpr double kOtherLeft = 4000;
constexpr double kOtherTop = 2500;
constexpr double kSize = 480;

enum class Against { Ball, Obstacle };

struct BandCase {
    const char* side;  // the struck side of ball 0
    Against against;
    double depth;   // overlap across the struck side
    double offset;  // shift along that side, off the other sprite's centre line
    bool fires;
    int cues;
};

// The code ball 0 has before the tick, and after a bounce off each side.
struct SideCodes {
    const char* side;
    int before;
    int after;
};
constexpr SideCodes kCodes[] = {{"left", 0, 1}, {"right", 1, 0}, {"top", 0, 2}, {"bottom", 2, 0}};

SideCodes codesOf(const std::string& side) {
    for (const SideCodes& codes : kCodes) {
        if (side == codes.side) return codes;
    }
    throw std::invalid_argument(side);
}

// Where ball 0 stands so that its struck side overlaps the other sprite by depth.
std::pair<double, double> ballPlace(const std::string& side, double depth, double offset) {
    if (side == "left") return {kOtherLeft + kSize - depth, kOtherTop + offset};
    if (side == "right") return {kOtherLeft - kSize + depth, kOtherTop + offset};
    if (side == "top") return {kOtherLeft + offset, kOtherTop + kSize - depth};
    return {kOtherLeft + offset, kOtherTop - kSize + depth};
}

std::string standStill(int i) {
    const std::string n = std::to_string(i);
    return "set ballDx(" + n + ") 0\nset ballDy(" + n + ") 0\n";
}

class SideBands : public ScriptFixture, public testing::WithParamInterface<BandCase> {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        run("load\n" + key(kKeyF2) + "set revealDelay 50\n" + clearObstacles());
    }
};

TEST_P(SideBands, FireOnlyStrictlyInsideTheBandAndTheCentreLine) {
    const BandCase& c = GetParam();
    const SideCodes codes = codesOf(c.side);
    const auto [left, top] = ballPlace(c.side, c.depth, c.offset);
    std::string setup = placeBall(0, left, top, codes.before) + standStill(0);
    if (c.against == Against::Ball) {
        setup += placeBall(1, kOtherLeft, kOtherTop, 0) + standStill(1);
    } else {
        setup += placeBall(1, 7000, 500, 0) + standStill(1) + "set Image4(0).left " + doubleWord(kOtherLeft) +
                 "\nset Image4(0).top " + doubleWord(kOtherTop) + "\n";
    }
    const auto s = run(setup + "tick Timer1");
    EXPECT_EQ(s["ballDir"][0], c.fires ? codes.after : codes.before);
    EXPECT_EQ(countEvents(s, kPon), c.cues);
}

// Depths just inside and just outside both edges of every band, then the
// centre line just inside and just outside the other sprite on both sides.
// A ball struck by another ball on its left or bottom sounds the cue; on its
// top, the cue heard is the other ball's, struck on its bottom.
constexpr BandCase kBandCases[] = {
    {"left", Against::Ball, 1, 0, true, 1},
    {"left", Against::Ball, 0, 0, false, 0},
    {"left", Against::Ball, 299, 0, true, 1},
    {"left", Against::Ball, 300, 0, false, 0},
    {"left", Against::Ball, 100, 239, true, 1},
    {"left", Against::Ball, 100, 240, false, 0},
    {"left", Against::Ball, 100, -239, true, 1},
    {"left", Against::Ball, 100, -240, false, 0},
    {"right", Against::Ball, 1, 0, true, 1},
    {"right", Against::Ball, 0, 0, false, 0},
    {"right", Against::Ball, 299, 0, true, 1},
    {"right", Against::Ball, 300, 0, false, 0},
    {"right", Against::Ball, 100, 239, true, 1},
    {"right", Against::Ball, 100, 240, false, 0},
    {"right", Against::Ball, 100, -239, true, 1},
    {"right", Against::Ball, 100, -240, false, 0},
    {"bottom", Against::Ball, 1, 0, true, 1},
    {"bottom", Against::Ball, 0, 0, false, 0},
    {"bottom", Against::Ball, 179, 0, true, 1},
    {"bottom", Against::Ball, 180, 0, false, 0},
    {"bottom", Against::Ball, 100, 239, true, 1},
    {"bottom", Against::Ball, 100, 240, false, 0},
    {"bottom", Against::Ball, 100, -239, true, 1},
    {"bottom", Against::Ball, 100, -240, false, 0},
    {"top", Against::Ball, 1, 0, true, 1},
    {"top", Against::Ball, 0, 0, false, 0},
    {"top", Against::Ball, 299, 0, true, 0},
    {"top", Against::Ball, 300, 0, false, 0},
    {"top", Against::Ball, 100, 239, true, 1},
    {"top", Against::Ball, 100, 240, false, 0},
    {"top", Against::Ball, 100, -239, true, 1},
    {"top", Against::Ball, 100, -240, false, 0},
    {"left", Against::Obstacle, 1, 0, true, 0},
    {"left", Against::Obstacle, 0, 0, false, 0},
    {"left", Against::Obstacle, 479, 0, true, 0},
    {"left", Against::Obstacle, 480, 0, false, 0},
    {"left", Against::Obstacle, 100, 239, true, 0},
    {"left", Against::Obstacle, 100, 240, false, 0},
    {"left", Against::Obstacle, 100, -239, true, 0},
    {"left", Against::Obstacle, 100, -240, false, 0},
    {"right", Against::Obstacle, 1, 0, true, 0},
    {"right", Against::Obstacle, 0, 0, false, 0},
    {"right", Against::Obstacle, 479, 0, true, 0},
    {"right", Against::Obstacle, 480, 0, false, 0},
    {"right", Against::Obstacle, 100, 239, true, 0},
    {"right", Against::Obstacle, 100, 240, false, 0},
    {"right", Against::Obstacle, 100, -239, true, 0},
    {"right", Against::Obstacle, 100, -240, false, 0},
    {"bottom", Against::Obstacle, 1, 0, true, 0},
    {"bottom", Against::Obstacle, 0, 0, false, 0},
    {"bottom", Against::Obstacle, 259, 0, true, 0},
    {"bottom", Against::Obstacle, 260, 0, false, 0},
    {"bottom", Against::Obstacle, 100, 239, true, 0},
    {"bottom", Against::Obstacle, 100, 240, false, 0},
    {"bottom", Against::Obstacle, 100, -239, true, 0},
    {"bottom", Against::Obstacle, 100, -240, false, 0},
    {"top", Against::Obstacle, 1, 0, true, 0},
    {"top", Against::Obstacle, 0, 0, false, 0},
    {"top", Against::Obstacle, 259, 0, true, 0},
    {"top", Against::Obstacle, 260, 0, false, 0},
    {"top", Against::Obstacle, 100, 239, true, 0},
    {"top", Against::Obstacle, 100, 240, false, 0},
    {"top", Against::Obstacle, 100, -239, true, 0},
    {"top", Against::Obstacle, 100, -240, false, 0},
};

std::string bandCaseName(const testing::TestParamInfo<BandCase>& info) {
    const BandCase& c = info.param;
    const auto number = [](double value) {
        return (value < 0 ? "Minus" : "") + std::to_string(static_cast<int>(value < 0 ? -value : value));
    };
    std::string side = c.side;
    side[0] = static_cast<char>(side[0] - 'a' + 'A');
    return (c.against == Against::Ball ? "Ball" : "Obstacle") + side + "Depth" + number(c.depth) + "Offset" +
           number(c.offset);
}

INSTANTIATE_TEST_SUITE_P(EveryBandEdge, SideBands, testing::ValuesIn(kBandCases), bandCaseName);

}  // namespace
}  // namespace zzp::test
