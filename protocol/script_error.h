// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

namespace zzp {

// A line of a script or a recording that is no command, has wrong arguments,
// or cannot be carried out where it is read: the reader, the driver and the
// replay in the window all stop at it.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zzp
