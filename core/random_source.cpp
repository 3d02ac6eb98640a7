// SPDX-License-Identifier: MIT

#include "core/random_source.h"

#include <algorithm>

namespace zzp {

int randomBelow(RandomSource& random, int n) {
    const int value = static_cast<int>(random.draw() * n);
    // A source that strays outside [0, 1) still yields a whole number below n.
    return std::clamp(value, 0, n - 1);
}

}  // namespace zzp
