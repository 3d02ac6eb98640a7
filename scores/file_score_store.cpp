// SPDX-License-Identifier: MIT

#include "scores/file_score_store.h"

#include "scores/cp932_codec.h"
#include "scores/score_file_format.h"
#include "scores/score_file_io.h"

#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace zzp {

namespace fs = std::filesystem;

namespace {

// Once a process is enough: the warning stands for every later load.
void reportMissingConverter(const std::error_code& error) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        std::cerr << "zingzingpom: the system cannot convert text to and from CP932 (iconv_open: " << error.message()
                  << "); names outside ASCII can be neither read nor saved, and a score file holding them is left "
                     "as it is\n";
    }
}

}  // namespace

FileScoreStore::FileScoreStore(fs::path file) : file_(std::move(file)) {}

ScoreData FileScoreStore::load() {
    backUpBeforeSave_ = false;
    leaveAlone_ = false;
    lastLoadBytes_.reset();
    try {
        const fs::path target = saveTarget();
        removeStaleTempFiles(target);
        const std::error_code converterError = Cp932Codec{}.converterError();
        if (converterError) {
            reportMissingConverter(converterError);
        }
        FileBytes file = readScoreBytes(target);
        if (file.state == FileBytes::State::Missing) {
            return {};
        }
        if (file.state == FileBytes::State::Unusable) {
            return useDefaults(file.problem);
        }
        lastLoadBytes_ = file.bytes;
        std::optional<ScoreData> data = parseScoreFile(file.bytes);
        if (data) {
            return *std::move(data);
        }
        // Without a converter a good file of Japanese names reads as
        // damaged; it is not, so it must not be replaced.
        leaveAlone_ = static_cast<bool>(converterError);
        return leaveAlone_ ? ScoreData{} : useDefaults("is damaged");
    } catch (const std::exception&) {
        // Only allocation can throw in here, and the warning allocates nothing.
        return useDefaults("cannot be read");
    }
}

bool FileScoreStore::save(const ScoreData& data) {
    if (leaveAlone_) {
        return false;
    }
    try {
        const fs::path target = saveTarget();
        removeStaleTempFiles(target);
        const std::string bytes = formatScoreLine(data);
        const TempFile temp = createTempFile(target);
        if (temp.fd < 0) {
            return false;
        }
        if (writeDurably(temp.fd, target, bytes) && moveIntoPlace(temp.path, target)) {
            return true;
        }
        std::error_code ignored;
        // Nothing more can be done if even this fails; the caller already
        // learns that the save did not happen, and the next save removes it.
        fs::remove(temp.path, ignored);
        return false;
    } catch (const std::exception&) {
        // Only allocation can throw above, and only before the temporary
        // file exists.
        return false;
    }
}

ScoreData FileScoreStore::useDefaults(std::string_view problem) {
    std::cerr << "zingzingpom: " << file_.native() << ' ' << problem
              << "; using an empty score table (the old file will be kept as "
              << firstFreeBackupName(saveTarget()).native() << ")\n";
    backUpBeforeSave_ = true;
    return {};
}

fs::path FileScoreStore::saveTarget() const { return resolveSaveTarget(file_); }

bool FileScoreStore::moveIntoPlace(const fs::path& written, const fs::path& target) {
    Backup backup{Backup::Kind::Gone, {}};
    if (backUpBeforeSave_) {
        backup = keepBackup(target);
        if (backup.kind == Backup::Kind::Failed) {
            return false;
        }
    }
    std::error_code error;
    fs::rename(written, target, error);
    if (error) {
        undoBackup(backup, target);
        return false;
    }
    backUpBeforeSave_ = false;
    return true;
}

}  // namespace zzp
