// SPDX-License-Identifier: MIT

#include "ui/session/user_home.h"

#include <pwd.h>

#include <cstdlib>
#include <ostream>
#include <string_view>

namespace zzp {

bool ensureHome(const passwd* user, std::ostream& err) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return true;
    // Only a whole path will do: a relative one would move with the current folder.
    const std::string_view recorded = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
    if (recorded.starts_with('/') && ::setenv("HOME", user->pw_dir, 1) == 0) return true;
    err << "zingzingpom: HOME is not set and the password database gives no home folder for this user; "
           "keeping the score table in the current folder\n";
    return false;
}

}  // namespace zzp
