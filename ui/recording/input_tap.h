// SPDX-License-Identifier: MIT

#pragma once

#include "core/game_input.h"
#include "core/world.h"

namespace zzp {

// Hears every input the desktop game hands to the game, in the order the game
// handles it. An input may arrive while another is still being handled (the
// clocks tick on while a message box is open).
class InputTap {
public:
    virtual ~InputTap() = default;
    // Just before the game handles the input.
    virtual void received(const GameInput& input, const World& world) = 0;
    // Just after, with the game as the input left it.
    virtual void handled(const World& world) = 0;
};

}  // namespace zzp
