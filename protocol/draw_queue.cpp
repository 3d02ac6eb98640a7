// SPDX-License-Identifier: MIT

#include "protocol/draw_queue.h"

#include <cmath>

namespace zzp {

double DrawQueue::draw() {
    if (!draws_.empty()) {
        const double value = draws_.front();
        draws_.pop_front();
        return value;
    }
    const double value = std::generate_canonical<double, 53>(generator_);
    // generate_canonical may round up to 1; a draw stays below it.
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

}  // namespace zzp
