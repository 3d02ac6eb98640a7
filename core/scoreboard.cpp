// SPDX-License-Identifier: MIT

#include "core/scoreboard.h"

#include "core/messages.h"
#include "core/number_text.h"

namespace zzp {

void loadScores(World& world) {
    const ScoreData data = world.ports.scores.load();
    world.globals.scores = data.table;
    world.globals.soundOff = data.soundOff;
    MainWindowModel& form = world.form();
    form.soundOffChecked = world.globals.soundOff != 0;
    form.soundOnChecked = !form.soundOffChecked;
    showScores(world);
}

void saveScores(World& world) {
    if (!world.ports.scores.save({world.globals.scores, world.globals.soundOff})) {
        world.ports.messages.showMessage(kSaveFailed);
    }
}

void showScores(World& world) {
    MainWindowModel& form = world.form();
    for (int i = 0; i < kScoreRows; ++i) {
        form.scoreLabels[i] = numberText(world.globals.scores[i].score);
        form.nameLabels[i] = world.globals.scores[i].name;
    }
}

}  // namespace zzp
