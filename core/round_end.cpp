// SPDX-License-Identifier: MIT

#include "core/round_end.h"

#include <algorithm>
#include <limits>

#include "core/error_step.h"
#include "core/high_score_entry.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/play_cue.h"
#include "core/saturated.h"

namespace zzp {
namespace {

constexpr float kLostX = 2300.0f;
constexpr float kWonX = 2700.0f;
constexpr float kMessageY = 50.0f;

// The round-end messages, built from the total and the round's score.
std::string lostMessage(std::int32_t totalScore) {
    return std::string(kLostHead) + numberText(totalScore) + std::string(kLostTail);
}

std::string wonMessage(std::int16_t timeLeft, bool fewerBalls) {
    return std::string(kScoreHead) + numberText(timeLeft) + std::string(fewerBalls ? kFewerBallsTail : kMoreBallsTail);
}

void endLostGame(World& world) {
    playCue(world, GameCue::Lost);
    world.state.startLocked = 1;
    world.state.stage = 0;
    PlayField& field = world.form().field;
    field.setCursor(kLostX, kMessageY);
    field.print(lostMessage(world.state.totalScore));
    offerHighScore(world);
}

void endWonRound(World& world) {
    playCue(world, GameCue::Won);
    PlayField& field = world.form().field;
    field.setCursor(kWonX, kMessageY);
    field.print(wonMessage(world.state.timeLeft, world.state.stage == kLastStage));
    world.state.startLocked = 0;
}

}  // namespace

void countdownTick(World& world) {
    GameState& s = world.state;
    MainWindowModel& form = world.form();
    if (form.timer2.enabled()) s.timeLeft = saturated16(s.timeLeft - 1);
    form.timeLabel = numberText(s.timeLeft);
    if (s.timeLeft != 0) return;
    form.timer1.setEnabled(false);
    form.timer2.setEnabled(false);
    s.shotLive = 0;
    gamech(world);
}

void gamech(World& world) {
    withErrorStep(world, kRoundEndError, [&] {
        GameState& s = world.state;
        MainWindowModel& form = world.form();
        form.stopClocks();
        if (s.timeLeft == 0) s.stage = kLostStage;
        s.totalScore = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{s.totalScore} + s.timeLeft,
                                                                          std::numeric_limits<std::int32_t>::min(),
                                                                          std::numeric_limits<std::int32_t>::max()));
        form.totalLabel = numberText(s.totalScore);
        if (s.stage == kLostStage) {
            endLostGame(world);
        } else {
            endWonRound(world);
        }
    });
}

}  // namespace zzp
