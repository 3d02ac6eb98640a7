// SPDX-License-Identifier: MIT

#pragma once

#include "core/menu_command.h"
#include "core/world.h"

namespace zzp {

// The Start command: accepted once per round.
void startRound(World& world);
// Every key press on the main window, routed in a fixed order.
void mainKeyDown(World& world, int keyCode);
void runMenuCommand(World& world, MenuCommand command);

}  // namespace zzp
