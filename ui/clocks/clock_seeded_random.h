// SPDX-License-Identifier: MIT

#pragma once

#include <random>

#include "core/random_source.h"

namespace zzp {

// The game's random numbers, reseeded from the high-resolution clock.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();

    void reseed() override;
    double draw() override;

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

}  // namespace zzp
