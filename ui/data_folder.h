// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

namespace zzp {

// The folder of the help file and the sound cues: the program's own folder
// when they lie beside it (a build tree), else the installed data folder.
// Needs a QCoreApplication.
std::filesystem::path dataFolder();

}  // namespace zzp
