// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zzp {

// What a desktop's launcher hands a program it starts, so that the window
// the program brings up may take the keyboard from the one the player used
// last: on X11 a startup id ending in the server time of the launching click,
// on Wayland an activation token. A later copy of the game passes its own to
// the running copy, which comes to the front on its behalf.
struct LaunchToken {
    // DESKTOP_STARTUP_ID.
    std::string startupId;
    // XDG_ACTIVATION_TOKEN.
    std::string activationToken;

    // Read before the toolkit starts: on X11 it takes the startup id out of
    // the environment as it starts.
    static LaunchToken ofThisProcess();

    // The server time in the startup id ("..._TIME1234"), if it carries one.
    std::optional<std::uint32_t> launchTime() const;

    // Either, as one line of the copies' socket: the two, a tab between them,
    // and the same read back; a value with a tab, a line end or any other
    // control character, or too long, is left out.
    std::string line() const;
    static LaunchToken fromLine(std::string_view line);
};

}  // namespace zzp
