// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/world.h"

namespace zzp {

// Where the game stands, as the flags of the rules and the clocks that run
// say it. The flags stay the rules' own; the phase only names what they mean
// together, for the rules that ask where the game stands, the dump and the
// reader.
enum class GamePhase {
    Title,            // no main window yet: the title window, or nothing at all
    StartPrompt,      // reset, waiting for the first Start
    WaitingForLamp,   // the target balls move; the lamp of the ball to hit is not lit yet
    Countdown,        // the lamp is lit and the time runs; Space launches the shot
    ShotInFlight,     // the player's ball flies
    RoundWon,         // the right ball was hit; Start plays the next round
    GameOver,         // the round was lost; only a reset starts again
    EntryWindowOpen,  // a lost game's total is being entered into the table
    Ended,            // after the exit sequence
};

inline constexpr std::size_t kGamePhases = static_cast<std::size_t>(GamePhase::Ended) + 1;

// Each phase's name as the state dump writes it.
inline constexpr auto kGamePhaseNames =
    std::to_array<std::string_view>({"title", "startPrompt", "waitingForLamp", "countdown", "shotInFlight", "roundWon",
                                     "gameOver", "entryWindowOpen", "ended"});
static_assert(kGamePhaseNames.size() == kGamePhases, "a name for each phase");

inline constexpr std::string_view phaseName(GamePhase phase) {
    return kGamePhaseNames[static_cast<std::size_t>(phase)];
}

// A shot or a running countdown outranks the entry window, which stays open
// through a new game; the title window opened from the menu leaves the main
// window's phase as it is.
GamePhase phaseOf(const World& world);

}  // namespace zzp
