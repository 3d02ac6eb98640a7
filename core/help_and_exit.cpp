// SPDX-License-Identifier: MIT

#include "core/help_and_exit.h"

#include "core/sound_cue.h"

namespace zzp {

void resolveHelpFile(World& world) {
    HelpPort& help = world.ports.help;
    std::string path = help.programFolder();
    if (path.empty() || path.back() != '/') path += '/';
    path += kHelpFileName;
    world.helpFile = help.fileExists(path) ? path : kHelpFileName;
}

void showHelpContents(World& world) { world.ports.help.showContents(world.helpFile); }

void exitSequence(World& world) {
    world.ports.help.quit(world.helpFile);
    playCue(world, Cue::Exit);
    world.ended = true;
    world.ports.windows.endProgram();
}

}  // namespace zzp
