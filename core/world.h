// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/main_window_model.h"
#include "core/ports.h"
#include "core/title_window_model.h"
#include "scores/score_table.h"

namespace zzp {

// Shared by the main window and the high-score entry window for the whole run.
struct GlobalData {
    ScoreTable scores{};
    std::int16_t pendingScore = 0;
    std::int16_t pendingRank = 0;
    std::int16_t soundOff = 0;
};

// Everything the rules read and write: the main window's variables and
// controls, the title window, the shared data and the platform.
struct World {
    explicit World(Ports platform) : ports(platform), title(platform.clocks) {}

    Ports ports;
    GameState state;
    std::optional<MainWindowModel> main;
    TitleWindowModel title;
    GlobalData globals;
    bool entryOpen = false;
    bool ended = false;
    std::string helpFile;
    // The field's inner size as the platform lays it out, given to every new
    // main window.
    float fieldWidth = kFieldWidth;
    float fieldHeight = kFieldHeight;

    MainWindowModel& form() { return *main; }
    // The main window's model outlives its window: after the exit sequence
    // it keeps the controls as they were last shown.
    bool mainOpen() const { return main.has_value() && !ended; }
};

}  // namespace zzp
