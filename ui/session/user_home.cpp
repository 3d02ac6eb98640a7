// SPDX-License-Identifier: MIT

#include "ui/session/user_home.h"

#include <pwd.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>

namespace zzp {
namespace {

// Only a whole path names a folder: a relative one would move with the
// current folder.
bool isWholePath(const char* path) { return path != nullptr && path[0] == '/'; }

// The XDG rules have a relative base folder ignored, as if it were unset.
void dropRelativeBaseFolders() {
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const char* folder = std::getenv(name);
        if (folder != nullptr && !isWholePath(folder)) ::unsetenv(name);
    }
}

}  // namespace

bool ensureHome(const passwd* user, std::ostream& err) {
    dropRelativeBaseFolders();
    if (isWholePath(std::getenv("HOME"))) return true;
    if (user != nullptr && isWholePath(user->pw_dir) && ::setenv("HOME", user->pw_dir, 1) == 0) return true;
    err << "zingzingpom: HOME is not set to a whole path and the password database gives no home folder for this user; "
           "keeping the score table in the current folder\n";
    return false;
}

}  // namespace zzp
