// SPDX-License-Identifier: MIT

#include "tools/script/script_platform.h"

#include <cmath>

#include "host/regular_file.h"

namespace zzp {

ScriptPlatform::ScriptPlatform(std::filesystem::path scoreFile, std::filesystem::path programFolder)
    : file_(std::move(scoreFile)), programFolder_(std::move(programFolder)) {}

Ports ScriptPlatform::ports() { return Ports{*this, *this, *this, *this, *this, *this, *this}; }

nlohmann::ordered_json ScriptPlatform::takeEvents() {
    nlohmann::ordered_json taken = nlohmann::ordered_json::array();
    std::swap(taken, events_);
    return taken;
}

double ScriptPlatform::draw() {
    if (!draws_.empty()) {
        const double value = draws_.front();
        draws_.pop_front();
        return value;
    }
    const double value = std::generate_canonical<double, 53>(generator_);
    // generate_canonical may round up to 1; a draw stays below it.
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

void ScriptPlatform::play(std::string_view file, CueMode mode) {
    events_.push_back({"cue", file, mode == CueMode::Wait ? "wait" : "nowait"});
}

void ScriptPlatform::showMessage(std::string_view text) { events_.push_back({"message", text}); }

std::string ScriptPlatform::programFolder() { return programFolder_.string(); }

bool ScriptPlatform::fileExists(const std::string& path) { return regularFileExists(path); }

void ScriptPlatform::showContents(const std::string& helpFile) { events_.push_back({"help", "contents", helpFile}); }

void ScriptPlatform::quit(const std::string& helpFile) { events_.push_back({"help", "quit", helpFile}); }

// Only a write that took place is a save; a failed one shows as its message.
bool ScriptPlatform::save(const ScoreData& data) {
    const bool saved = file_.save(data);
    if (saved) events_.push_back({"save"});
    return saved;
}

}  // namespace zzp
