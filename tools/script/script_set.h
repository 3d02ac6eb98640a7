// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

#include "core/world.h"

namespace zzp {

// The driver's `set NAME VALUE`: one value of the game, a control or a clock,
// by the name the game uses for it. Throws ScriptError for an unknown name or
// a value that does not fit.
void setNamedValue(World& world, std::string_view name, std::string_view value);

}  // namespace zzp
