// SPDX-License-Identifier: MIT

#include "core/main_window_model.h"

namespace zzp {
namespace {

struct Place {
    float left;
    float top;
};

// Where the window's design puts the sprites; the first round setup moves them.
constexpr std::array<Place, kTargetBalls> kDesignTargets{
    {{1140, 2490}, {3810, 1320}, {2970, 1650}, {1890, 1200}, {4200, 3150}}};
constexpr Place kDesignPlayerBall{1590, 180};
constexpr std::array<Place, kObstacles> kDesignObstacles{{{2130, 4110},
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
// The lamps all stand on one spot inside the indicator box.
constexpr Place kLampPlace{90, 90};

void place(Sprite& sprite, Place at) { sprite.move(at.left, at.top); }

}  // namespace

MainWindowModel::MainWindowModel(ClockPort& clocks)
    : timer1(ClockId::Timer1, clocks), timer2(ClockId::Timer2, clocks), timer3(ClockId::Timer3, clocks) {
    for (int i = 0; i < kTargetBalls; ++i) {
        place(lamps[i], kLampPlace);
        place(targets[i], kDesignTargets[i]);
    }
    place(playerBall, kDesignPlayerBall);
    for (int i = 0; i < kObstacles; ++i) place(obstacles[i], kDesignObstacles[i]);
    scoreLabels.fill("Label5");
    nameLabels.fill("Label6");
    // All three clocks run from the moment the window exists.
    timer1.setEnabled(true);
    timer2.setEnabled(true);
    timer3.setEnabled(true);
}

}  // namespace zzp
