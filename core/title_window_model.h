// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "core/clock.h"
#include "core/sprite.h"
#include "core/version.h"

namespace zzp {

inline constexpr int kTitleBalls = 4;
inline constexpr float kTitleWidth = 3810.0f;
inline constexpr float kTitleHeight = 2520.0f;
inline constexpr float kTitleCaptionHeight = 525.0f;  // Label1
inline constexpr float kTitleCreditHeight = 255.0f;   // Label2
inline constexpr std::int16_t kTitleStep = 50;
// Label1: the game's name and the version it is built as.
inline constexpr const char* kTitleCaption = "Zing!Zing!Pom Ver" ZZP_VERSION;

// The title panel: four balls bouncing between the title line and the credit
// line while it is open.
class TitleWindowModel {
public:
    explicit TitleWindowModel(ClockPort& clocks);

    bool isOpen() const { return open_; }
    const std::array<Sprite, kTitleBalls>& balls() const { return balls_; }
    const std::array<std::int16_t, kTitleBalls>& dx() const { return dx_; }
    const std::array<std::int16_t, kTitleBalls>& dy() const { return dy_; }
    const Clock& timer() const { return timer_; }

    // Every opening starts afresh from the design.
    void open();
    void close();
    void tick();

private:
    void bounceIntoBand(int i);

    std::array<Sprite, kTitleBalls> balls_{};
    std::array<std::int16_t, kTitleBalls> dx_{};
    std::array<std::int16_t, kTitleBalls> dy_{};
    Clock timer_;
    bool open_ = false;
};

}  // namespace zzp
