// SPDX-License-Identifier: MIT

#pragma once

#include "scores/score_store.h"

#include <filesystem>
#include <string_view>

namespace zzp {

// Keeps the scores in one file (zpom.ini). Saving goes through a temporary
// file beside it that is renamed over the old one, so a crash or a full disk
// leaves either the old file or the new one, never half of one.
class FileScoreStore final : public ScoreStore {
public:
    explicit FileScoreStore(std::filesystem::path file);

    // A damaged or unreadable file is left where it is; the next save moves
    // it to "<file>.bak" before writing the new one, so nothing is lost.
    ScoreData load() override;
    bool save(const ScoreData& data) override;

private:
    ScoreData useDefaults(std::string_view problem);
    bool moveIntoPlace(const std::filesystem::path& written);

    std::filesystem::path file_;
    std::filesystem::path backup_;
    bool backUpBeforeSave_ = false;
};

}  // namespace zzp
