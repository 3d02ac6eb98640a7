// SPDX-License-Identifier: MIT

#pragma once

#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ports.h"
#include "scores/file_score_store.h"

namespace zzp {

// The platform of the headless driver: clocks are ticked by the script,
// draws come from a queue, and sounds, messages, help calls and saves are
// logged as events.
class ScriptPlatform final : public ClockPort,
                             public RandomSource,
                             public SoundPort,
                             public MessagePort,
                             public HelpPort,
                             public WindowPort,
                             public ScoreStore {
public:
    ScriptPlatform(std::filesystem::path scoreFile, std::filesystem::path programFolder);

    Ports ports();

    void queueDraw(double value) { draws_.push_back(value); }
    // The events since the last call, oldest first.
    nlohmann::ordered_json takeEvents();

    void clockSwitched(ClockId, bool) override {}
    void intervalChanged(ClockId, int) override {}

    // Reseeding does nothing here, so a script fixes every draw.
    void reseed() override {}
    double draw() override;

    void play(std::string_view file, CueMode mode) override;
    void showMessage(std::string_view text) override;

    std::string programFolder() override;
    bool fileExists(const std::string& path) override;
    void showContents(const std::string& helpFile) override;
    void quit(const std::string& helpFile) override;

    void centreMainWindow() override {}
    void showMainWindow() override {}
    void showTitleWindow() override {}
    void closeTitleWindow() override {}
    void openEntryWindow() override {}
    void closeEntryWindow() override {}
    void endProgram() override {}

    ScoreData load() override { return file_.load(); }
    bool save(const ScoreData& data) override;

private:
    FileScoreStore file_;
    std::filesystem::path programFolder_;
    std::deque<double> draws_;
    std::mt19937 generator_{20260101u};
    nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
};

}  // namespace zzp
