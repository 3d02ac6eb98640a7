// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// The game's random numbers: reseeded from the clock at fixed points of play.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A uniform number in [0, 1).
    virtual double draw() = 0;
};

// A random whole number below n: a draw times n, truncated.
int randomBelow(RandomSource& random, int n);

}  // namespace zzp
