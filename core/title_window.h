// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

// Shows the title window without waiting for it; an open one only comes to
// the front and its balls go on where they are.
void openTitleWindow(World& world);
// A click or a key on the title window: its cue, then the main window.
void closeTitle(World& world);
// Shows the main window, creating and loading it when it is not open yet.
void showMainWindow(World& world);

}  // namespace zzp
