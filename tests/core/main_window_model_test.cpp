// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>

#include "core/main_window_model.h"

namespace zzp {
namespace {

class QuietClocks final : public ClockPort {
public:
    void clockSwitched(ClockId, bool) override {}
    void intervalChanged(ClockId, int) override {}
};

struct Place {
    float left;
    float top;
};

void expectAt(const Sprite& sprite, Place place, const char* what, std::size_t i) {
    EXPECT_EQ(sprite.left, place.left) << what << ' ' << i;
    EXPECT_EQ(sprite.top, place.top) << what << ' ' << i;
}

// The sprites stand where the window's design puts them until the first
// round setup moves them; balls beyond the stage and the lamps stay there.
TEST(MainWindowModel, ANewWindowHoldsEverySpriteAtItsDesignPlace) {
    QuietClocks clocks;
    const MainWindowModel form(clocks);
    constexpr std::array<Place, kTargetBalls> targets{
        {{1140, 2490}, {3810, 1320}, {2970, 1650}, {1890, 1200}, {4200, 3150}}};
    constexpr std::array<Place, kObstacles> obstacles{{{2130, 4110},
                                                       {6690, 1200},
                                                       {2970, 600},
                                                       {6360, 2820},
                                                       {2280, 2310},
                                                       {4710, 2130},
                                                       {0, 0},
                                                       {600, 360},
                                                       {60, 870},
                                                       {1140, 1860},
                                                       {4440, 660},
                                                       {3420, 2790}}};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        expectAt(form.targets[i], targets[i], "ball", i);
        expectAt(form.lamps[i], {90, 90}, "lamp", i);
    }
    for (std::size_t i = 0; i < obstacles.size(); ++i) expectAt(form.obstacles[i], obstacles[i], "obstacle", i);
    expectAt(form.playerBall, {1590, 180}, "player's ball", 0);
}

}  // namespace
}  // namespace zzp
