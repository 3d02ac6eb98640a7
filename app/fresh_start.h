// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "ui/session/launch_token.h"

namespace zzp {

// The program's start as it was given, taken before Qt removes its own
// options from the arguments and the desktop's startup tokens from the
// environment, so that the game can start itself again as it was started.
class FreshStart {
public:
    FreshStart(int argc, char** argv, LaunchToken launch);

    // Replaces this process with the game started again under another
    // QT_SCALE_FACTOR, saying why on stderr; returns only when it cannot,
    // having said so, and the game goes on as it is.
    void againAtScale(double factor, const char* why) const;

private:
    std::vector<std::string> arguments_;
    // The startup id and activation token a launcher gave, where it gave one.
    LaunchToken launch_;
};

}  // namespace zzp
