// SPDX-License-Identifier: MIT

#pragma once

#include "scores/score_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace zzp {

// The score file is a single CP932 line ended by CR LF:
//   score,"name",score,"name",score,"name",score,"name",soundOff
// Row 0 comes first. The file installed with the game holds the defaults,
// 0,"",0,"",0,"",0,"",0

// The whole file, CR LF included, as CP932 bytes. Each name is written as it
// is, so a name read from the file goes back unchanged: between quotes, or
// bare when it holds a quote (only a bare field of an old file can). A name
// neither form would read back the same (a line end, a character CP932
// lacks) goes through cleanName, so the file always stays one readable line.
std::string formatScoreLine(const ScoreData& data);

// Reads the first line of a score file; later lines are ignored. nullopt
// unless it holds nine readable fields: scores and the sound flag as 16-bit
// decimal numbers, names as valid CP932.
std::optional<ScoreData> parseScoreFile(std::string_view cp932bytes);

}  // namespace zzp
