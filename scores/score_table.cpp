// SPDX-License-Identifier: MIT

#include "scores/score_table.h"

#include <utility>

namespace zzp {

void insertScore(ScoreTable& table, int rank, std::int16_t score, std::string name) {
    if (rank < 0 || rank >= kScoreRows) {
        return;
    }
    // Score and name move together, so a row never pairs one player's score
    // with another player's name.
    for (int row = kScoreRows - 1; row > rank; --row) {
        table[row] = std::move(table[row - 1]);
    }
    table[rank] = ScoreEntry{score, std::move(name)};
}

}  // namespace zzp
