// SPDX-License-Identifier: MIT

#pragma once

#include "core/clock.h"
#include "core/help_port.h"
#include "core/message_port.h"
#include "core/random_source.h"
#include "core/sound_port.h"
#include "core/window_port.h"
#include "scores/score_store.h"

namespace zzp {

// Everything the rules need from the platform.
struct Ports {
    ClockPort& clocks;
    RandomSource& random;
    SoundPort& sound;
    MessagePort& messages;
    HelpPort& help;
    WindowPort& windows;
    ScoreStore& scores;
};

}  // namespace zzp
