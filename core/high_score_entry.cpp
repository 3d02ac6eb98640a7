// SPDX-License-Identifier: MIT

#include "core/high_score_entry.h"

#include "core/number_text.h"
#include "core/saturated.h"
#include "core/scoreboard.h"
#include "scores/name_cleaner.h"

namespace zzp {
namespace {

void enterHighScore(World& world, const std::string& typedName) {
    GlobalData& g = world.globals;
    insertScore(g.scores, g.pendingRank, g.pendingScore, cleanName(typedName));
    if (world.main) showScores(world);
    saveScores(world);
}

}  // namespace

// The rank is read back from the scoreboard, as the player sees it; a total
// equal to a row's score ranks below that row.
void offerHighScore(World& world) {
    const std::int32_t total = world.state.totalScore;
    if (!(world.globals.scores.back().score < total)) return;
    const auto& labels = world.form().scoreLabels;
    for (int i = 0; i < kScoreRows; ++i) {
        const auto shown = readNumberText(labels[i]);
        if (shown && *shown < total) {
            world.globals.pendingRank = static_cast<std::int16_t>(i);
            // A total past the 16-bit table's reach is entered at its ceiling.
            world.globals.pendingScore = saturated16(total);
            world.entryOpen = true;
            world.ports.windows.openEntryWindow();
            return;
        }
    }
}

void entryWindowOk(World& world, const std::string& typedName) {
    enterHighScore(world, typedName);
    entryWindowClose(world);
}

void entryWindowClose(World& world) {
    world.entryOpen = false;
    world.ports.windows.closeEntryWindow();
}

}  // namespace zzp
