// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

namespace zzp {

// A script line that is not a command the driver knows, or has wrong arguments.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zzp
