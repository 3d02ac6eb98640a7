// SPDX-License-Identifier: MIT

#pragma once

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace zzp {

// The whole visible state as one JSON object, `events` aside.
nlohmann::ordered_json dumpState(const World& world);

}  // namespace zzp
