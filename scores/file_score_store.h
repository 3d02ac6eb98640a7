// SPDX-License-Identifier: MIT

#pragma once

#include "scores/score_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zzp {

// Keeps the scores in one file (zpom.ini). Saving goes through a temporary
// file beside it that is renamed over the old one, so a crash or a full disk
// leaves either the old file or the new one, never half of one. A symlinked
// file is saved through the link into the file it names, with that file's
// permissions kept, when both are the player's own (resolveSaveTarget).
// Temporary files that a killed save of this program left behind are removed
// at the next load or save.
class FileScoreStore final : public ScoreStore {
public:
    explicit FileScoreStore(std::filesystem::path file);

    // Only a regular file is read, and only its first 64 KiB. A damaged or
    // unreadable file is left where it is; the next save keeps it under the
    // first free name of "<file>.bak", "<file>.bak.1", … before writing the
    // new one, so no backup is ever lost. When the system has no CP932
    // converter, a file it cannot read is left alone and saves are refused.
    ScoreData load() override;
    bool save(const ScoreData& data) override;
    std::optional<std::string> lastLoadBytes() const override { return lastLoadBytes_; }

private:
    ScoreData useDefaults(std::string_view problem);
    std::filesystem::path saveTarget() const;
    bool moveIntoPlace(const std::filesystem::path& written, const std::filesystem::path& target);

    std::filesystem::path file_;
    bool backUpBeforeSave_ = false;
    bool leaveAlone_ = false;
    std::optional<std::string> lastLoadBytes_;
};

}  // namespace zzp
