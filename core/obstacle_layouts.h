// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "core/game_state.h"

namespace zzp {

// An obstacle centred on the grid point (W / a * b, H / c * d). A raised one
// has its bottom edge, not its centre, on that height.
struct ObstacleCell {
    int a;
    int b;
    int c;
    int d;
    bool raised = false;
};

using ObstacleLayout = std::array<ObstacleCell, kObstacles>;

inline constexpr int kLayouts = 3;

inline constexpr std::array<ObstacleLayout, kLayouts> kObstacleLayouts{{
    // Four at the thirds, three on each side column, two near the top and bottom.
    {{{3, 1, 3, 1},
      {3, 2, 3, 1},
      {3, 1, 3, 2},
      {3, 2, 3, 2},
      {6, 1, 2, 1},
      {6, 5, 2, 1},
      {6, 1, 5, 1},
      {6, 5, 5, 1},
      {6, 1, 5, 4},
      {6, 5, 5, 4},
      {2, 1, 7, 1},
      {2, 1, 7, 6}}},
    // A grid of four columns by three rows.
    {{{5, 1, 4, 1},
      {5, 2, 4, 1},
      {5, 3, 4, 1},
      {5, 4, 4, 1},
      {5, 1, 4, 2},
      {5, 2, 4, 2},
      {5, 3, 4, 2},
      {5, 4, 4, 2},
      {5, 1, 4, 3},
      {5, 2, 4, 3},
      {5, 3, 4, 3},
      {5, 4, 4, 3}}},
    // Four on top with the middle empty, a side pair and a raised middle one,
    // five at the bottom.
    {{{6, 1, 4, 1},
      {6, 2, 4, 1},
      {6, 4, 4, 1},
      {6, 5, 4, 1},
      {6, 1, 4, 2},
      {6, 5, 4, 2},
      {6, 1, 4, 3},
      {6, 2, 4, 3},
      {6, 3, 4, 3},
      {6, 4, 4, 3},
      {6, 5, 4, 3},
      {6, 3, 4, 2, true}}},
}};

}  // namespace zzp
