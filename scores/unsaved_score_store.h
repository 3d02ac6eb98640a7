// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

#include "scores/score_store.h"

namespace zzp {

// Reads the table through another store and saves nothing: for a copy of the
// game that cannot make sure no other plays on the same table, whose saves
// could overwrite the other's. The player is told so once, as it starts, so
// a save is not refused aloud each time.
class UnsavedScoreStore final : public ScoreStore {
public:
    explicit UnsavedScoreStore(ScoreStore& read) : read_(read) {}

    ScoreData load() override { return read_.load(); }
    bool save(const ScoreData&) override { return true; }
    std::optional<std::string> lastLoadBytes() const override { return read_.lastLoadBytes(); }

private:
    ScoreStore& read_;
};

}  // namespace zzp
