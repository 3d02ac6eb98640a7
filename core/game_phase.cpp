// SPDX-License-Identifier: MIT

#include "core/game_phase.h"

namespace zzp {

GamePhase phaseOf(const World& world) {
    if (world.ended) return GamePhase::Ended;
    if (!world.main) return GamePhase::Title;
    const GameState& s = world.state;
    if (s.shotLive == 1) return GamePhase::ShotInFlight;
    // The lamp switches the countdown's clock on; the end of the round, or of
    // the shot, switches it off.
    if (s.shotLive == 0 && world.main->timer2.enabled()) return GamePhase::Countdown;
    if (world.entryOpen) return GamePhase::EntryWindowOpen;
    if (s.startLocked == 0) return s.gameStarted == 0 ? GamePhase::StartPrompt : GamePhase::RoundWon;
    if (world.main->timer1.enabled()) return GamePhase::WaitingForLamp;
    return GamePhase::GameOver;
}

}  // namespace zzp
