// SPDX-License-Identifier: MIT

#pragma once

#include <deque>
#include <random>

#include "core/random_source.h"

namespace zzp {

// Draws given in advance, in order. Once they run out, draws come from a
// generator with a fixed seed; reseeding does nothing, so the given draws fix
// every value.
class DrawQueue final : public RandomSource {
public:
    void push(double value) { draws_.push_back(value); }

    void reseed() override {}
    double draw() override;

private:
    std::deque<double> draws_;
    std::mt19937 generator_{20260101u};
};

}  // namespace zzp
