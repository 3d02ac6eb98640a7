// SPDX-License-Identifier: MIT

#include "core/help_and_exit.h"

#include "core/play_cue.h"

namespace zzp {

void resolveHelpFile(World& world) {
    HelpPort& help = world.ports.help;
    std::string path = help.programFolder();
    if (path.empty() || path.back() != '/') path += '/';
    path += kHelpFileName;
    world.helpFile = help.fileExists(path) ? path : kHelpFileName;
}

void showHelpContents(World& world) { world.ports.help.showContents(world.helpFile); }

namespace {

// The program ends with every window: none is left open and no clock ticks.
void closeEveryWindow(World& world) {
    world.title.close();
    world.entryOpen = false;
    world.form().stopClocks();
    world.ended = true;
}

}  // namespace

void exitSequence(World& world) {
    world.ports.help.quit(world.helpFile);
    playCue(world, GameCue::Exit);
    closeEveryWindow(world);
    world.ports.windows.endProgram();
}

}  // namespace zzp
