// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

#include "scores/score_table.h"

namespace zzp {

// Where the table and the sound flag persist between runs.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Never fails: a missing file gives the defaults (four rows of 0 with
    // empty names, sound on); a damaged one gives the defaults too, after a
    // one-line warning on standard error.
    virtual ScoreData load() = 0;

    // Replaces the whole file. Returns false when it could not be written;
    // the old file is then left as it was.
    virtual bool save(const ScoreData& data) = 0;

    // The bytes the last load read, as far as the store's own limits let it
    // read; nullopt when it read none (no file, or one it would not read). A
    // recording keeps these, so its replay reads what the game read.
    virtual std::optional<std::string> lastLoadBytes() const = 0;
};

}  // namespace zzp
