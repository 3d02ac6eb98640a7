// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>

#include "core/clock.h"
#include "core/game_state.h"
#include "core/play_field.h"
#include "core/sprite.h"

namespace zzp {

inline constexpr float kPromptShownTop = 0.0f;
inline constexpr float kPromptHiddenTop = -2000.0f;

// The main window's controls as the rules see them, in their design state
// when the window is created. The view mirrors this.
struct MainWindowModel {
    explicit MainWindowModel(ClockPort& clocks);

    std::array<Sprite, kTargetBalls> lamps;    // Image1(0..4)
    std::array<Sprite, kTargetBalls> targets;  // Image2(0..4)
    Sprite playerBall;                         // Image3
    std::array<Sprite, kObstacles> obstacles;  // Image4(0..11)
    PlayField field;                           // Picture1

    std::string totalLabel = "0";            // Label2
    std::string timeLabel = "Label4";        // Label4
    std::array<std::string, 4> scoreLabels;  // Label5(0..3)
    std::array<std::string, 4> nameLabels;   // Label6(0..3)
    float promptTop = kPromptShownTop;       // Label7

    bool soundOnChecked = true;   // mnuAri
    bool soundOffChecked = true;  // mnuNasi

    Clock timer1;
    Clock timer2;
    Clock timer3;

    void stopClocks() {
        timer1.setEnabled(false);
        timer2.setEnabled(false);
        timer3.setEnabled(false);
    }
    void showPrompt() { promptTop = kPromptShownTop; }
    void hidePrompt() { promptTop = kPromptHiddenTop; }
};

}  // namespace zzp
