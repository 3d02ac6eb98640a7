// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

namespace zzp {

// The sound server refused, dropped or never made the connection.
class PulseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zzp
