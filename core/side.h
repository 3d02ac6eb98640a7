// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// The four sides of a sprite or of the field.
enum class Side { Left, Right, Top, Bottom };

}  // namespace zzp
