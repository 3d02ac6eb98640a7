// SPDX-License-Identifier: MIT

#include "core/title_window_model.h"

namespace zzp {
namespace {

struct TitleBallDesign {
    float left;
    float top;
    std::int16_t dx;
    std::int16_t dy;
};

// Green, red, magenta and blue, each heading its own diagonal.
constexpr std::array<TitleBallDesign, kTitleBalls> kDesign{{
    {540, 1200, kTitleStep, -kTitleStep},
    {2730, 1170, -kTitleStep, kTitleStep},
    {2010, 1170, -kTitleStep, -kTitleStep},
    {1320, 1170, kTitleStep, kTitleStep},
}};

}  // namespace

TitleWindowModel::TitleWindowModel(ClockPort& clocks) : timer_(ClockId::TitleTimer1, clocks) {}

void TitleWindowModel::open() {
    for (int i = 0; i < kTitleBalls; ++i) {
        balls_[i].move(kDesign[i].left, kDesign[i].top);
        dx_[i] = kDesign[i].dx;
        dy_[i] = kDesign[i].dy;
    }
    open_ = true;
    timer_.setEnabled(true);
}

void TitleWindowModel::close() {
    timer_.setEnabled(false);
    open_ = false;
}

void TitleWindowModel::tick() {
    timer_.setEnabled(false);
    for (int i = 0; i < kTitleBalls; ++i) {
        balls_[i].move(double(balls_[i].left) + dx_[i], double(balls_[i].top) + dy_[i]);
    }
    for (int i = 0; i < kTitleBalls; ++i) bounceIntoBand(i);
    timer_.setEnabled(true);
}

// Each test sets the sign of the step rather than negating it, so a ball
// outside the band always heads back in.
void TitleWindowModel::bounceIntoBand(int i) {
    const Sprite& ball = balls_[i];
    if (ball.top < kTitleCaptionHeight) dy_[i] = kTitleStep;
    if (ball.bottom() > double(kTitleHeight) - kTitleCreditHeight) dy_[i] = -kTitleStep;
    if (ball.left < 0) dx_[i] = kTitleStep;
    if (ball.right() > kTitleWidth) dx_[i] = -kTitleStep;
}

}  // namespace zzp
