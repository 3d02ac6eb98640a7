// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace zzp {

// The game's data files (the help file and each sound cue) are looked for one
// by one, so a file missing from one folder costs only that file.

// The folders looked in, in order: the program's own folder (a build tree),
// then the installed data folder. Needs a QCoreApplication.
std::vector<std::filesystem::path> dataFolders();

// Where the install rules put the data files.
std::filesystem::path installedDataFolder();

// `name` in the first of `folders` that holds it; in the last one when none
// does, so that what is missing is told where it belongs.
std::filesystem::path findDataFile(std::string_view name, const std::vector<std::filesystem::path>& folders);

}  // namespace zzp
