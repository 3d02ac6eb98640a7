// SPDX-License-Identifier: MIT

#include "ui/clocks/clock_seeded_random.h"

#include <chrono>

namespace zzp {
namespace {

std::mt19937::result_type clockSeed() {
    return static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : engine_(clockSeed()) {}

void ClockSeededRandom::reseed() { engine_.seed(clockSeed()); }

double ClockSeededRandom::draw() { return unit_(engine_); }

}  // namespace zzp
