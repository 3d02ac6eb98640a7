// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

namespace zzp {

// A wave file that cannot be played: unreadable, truncated or not plain PCM.
class WaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zzp
