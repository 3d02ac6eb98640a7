// SPDX-License-Identifier: MIT

#pragma once

#include "core/world.h"

namespace zzp {

inline constexpr const char* kHelpFileName = "z_pom.HLP";

// The help file beside the program, or the bare name when none is there.
void resolveHelpFile(World& world);
void showHelpContents(World& world);
// Closing the main window by any means: the help viewer closes, the exit cue
// plays, every window closes and the program ends.
void exitSequence(World& world);

}  // namespace zzp
