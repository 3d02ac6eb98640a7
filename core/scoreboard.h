// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// Reads the table and the sound flag, sets the sound check marks and shows
// the table.
void loadScores(World& world);
// Writes the table and the sound flag; a failed write is reported and play
// goes on with the table in memory.
void saveScores(World& world);
// The scoreboard labels from the table: scores with the number-text rule.
void showScores(World& world);

}  // namespace zzp
