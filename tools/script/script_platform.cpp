// SPDX-License-Identifier: MIT

#include "tools/script/script_platform.h"

#include "host/regular_file.h"
#include "protocol/score_file_line.h"

namespace zzp {

ScriptPlatform::ScriptPlatform(std::filesystem::path scoreFile, std::filesystem::path programFolder)
    : scoreFile_(std::move(scoreFile)), file_(scoreFile_), programFolder_(std::move(programFolder)) {}

Ports ScriptPlatform::ports() { return Ports{*this, draws_, *this, *this, *this, *this, *this}; }

bool ScriptPlatform::placeScoreFile(const std::optional<std::string>& bytes) {
    return zzp::placeScoreFile(scoreFile_, bytes);
}

void ScriptPlatform::play(std::string_view file, CueMode mode) {
    events_.add({"cue", file, mode == CueMode::Wait ? "wait" : "nowait"});
}

void ScriptPlatform::showMessage(std::string_view text) { events_.add({"message", text}); }

std::string ScriptPlatform::programFolder() {
    if (helpFile_) return std::filesystem::path(*helpFile_).parent_path().string();
    return programFolder_.string();
}

bool ScriptPlatform::fileExists(const std::string& path) {
    if (helpFile_) return path == *helpFile_;
    return regularFileExists(path);
}

void ScriptPlatform::showContents(const std::string& helpFile) { events_.add({"help", "contents", helpFile}); }

void ScriptPlatform::quit(const std::string& helpFile) { events_.add({"help", "quit", helpFile}); }

// Only a write that took place is a save; a failed one shows as its message.
bool ScriptPlatform::save(const ScoreData& data) {
    const bool saved = file_.save(data);
    if (saved) events_.add(nlohmann::ordered_json::array({"save"}));
    return saved;
}

}  // namespace zzp
