// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zzp {

// One row of the high-score table; names are kept as UTF-8 in memory.
struct ScoreEntry {
    std::int16_t score = 0;
    std::string name;

    bool operator==(const ScoreEntry&) const = default;
};

inline constexpr int kScoreRows = 4;

// Row 0 is the best. The table stays in descending order only because new
// scores are inserted at their rank; nothing sorts it.
using ScoreTable = std::array<ScoreEntry, kScoreRows>;

// What the score file holds: the table and the sound flag (1 = off).
struct ScoreData {
    ScoreTable table{};
    std::int16_t soundOff = 0;

    bool operator==(const ScoreData&) const = default;
};

// Puts (score, name) at `rank`, moving the rows below it down one place; the
// last row drops off. A rank outside 0..3 leaves the table as it is.
void insertScore(ScoreTable& table, int rank, std::int16_t score, std::string name);

}  // namespace zzp
