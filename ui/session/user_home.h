// SPDX-License-Identifier: MIT

#pragma once

#include <iosfwd>

struct passwd;

namespace zzp {

// The game keeps its files under the user's home. A session without HOME (a
// service, `env -i`) would put them under the root folder instead, and a
// relative one under the current folder, so HOME is taken from `user`, the
// password database's record of the user, when it is unset, empty or
// relative. When neither names a home this says so in one line on `err` and
// returns false: the game then keeps its table in the current folder. A
// relative XDG_DATA_HOME or XDG_STATE_HOME is dropped, as the XDG rules say.
// Call it first thing, before anything reads these.
bool ensureHome(const passwd* user, std::ostream& err);

}  // namespace zzp
