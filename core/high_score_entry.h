// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "core/world.h"

namespace zzp {

// A lost game's total that beats the table's last row gets its rank and
// opens the entry window.
void offerHighScore(World& world);
// The entry window's OK: the typed name, cleaned so that the file reads back
// what the table shows, goes in at the pending rank, and the window closes.
// Its close box closes it with nothing entered and nothing saved.
void entryWindowOk(World& world, const std::string& typedName);
void entryWindowClose(World& world);

}  // namespace zzp
