// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zzp {

// The steps the score file's store takes on the disk, each safe to be
// killed in the middle of.

// What reading the score file gave.
struct FileBytes {
    enum class State { Read, Missing, Unusable };
    State state = State::Read;
    std::string bytes;    // when Read
    std::string problem;  // when Unusable, how to say it after the file's name
};

// Opening never blocks (a FIFO would wait for a writer for ever), only a
// regular file is read, never through a link (`file` is the one
// resolveSaveTarget gives), and no more of it than a score file can need.
FileBytes readScoreBytes(const std::filesystem::path& file);

// Where the score file `file` is read and saved: through symlinks to the
// file they name, so a link into another folder keeps working. Only the
// player's own links are followed, and only to the player's own regular
// file or to none yet: a link another user put in a shared folder, one to
// another user's file or to anything other than a regular file (a device, a
// FIFO), or a loop of links, is itself the damaged score file, replaced at
// the next save, never what it points at.
std::filesystem::path resolveSaveTarget(const std::filesystem::path& file);

// Removes the temporary files beside `target` that a save killed before its
// rename left behind: those whose process is gone. Each name tells the
// process's number, its start and the boot, so a later process that has the
// same number keeps none of them.
void removeStaleTempFiles(const std::filesystem::path& target);

struct TempFile {
    int fd = -1;
    std::filesystem::path path;
};

// Opens a new file beside `target` that no one else is using; fd is -1 when
// none could be made.
TempFile createTempFile(const std::filesystem::path& target);

// Writes the bytes with the permissions of `target` (when it exists), on to
// the disk, and closes the file. False when any of it failed.
bool writeDurably(int fd, const std::filesystem::path& target, std::string_view bytes);

// "<file>.bak" for 0, "<file>.bak.<number>" after it.
std::filesystem::path backupName(const std::filesystem::path& file, int number);

// The first backup name of `file` nothing holds yet: the one its backup
// would take now (or the first that cannot be looked at, which no backup
// could take either).
std::filesystem::path firstFreeBackupName(const std::filesystem::path& file);

// How a damaged file was kept: linked or moved to `path`, gone already (no
// backup needed), or not at all.
struct Backup {
    enum class Kind { Linked, Moved, Gone, Failed };
    Kind kind = Kind::Failed;
    std::filesystem::path path;
};

// Keeps `file` under the first free backup name, never replacing one: there
// is always one, as the folder holds only so many names. A hard link leaves
// the file in place too, so its name holds the old file until the new one is
// renamed over it: a crash in between loses nothing. A folder, or a file
// system without hard links, has to move instead.
Backup keepBackup(const std::filesystem::path& file);

// Puts things back as they were after the new file could not take the
// score file's name.
void undoBackup(const Backup& backup, const std::filesystem::path& file);

}  // namespace zzp
