// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ports.h"
#include "protocol/draw_queue.h"
#include "scores/file_score_store.h"
#include "tools/script/event_log.h"

namespace zzp {

// The platform of the headless driver: clocks are ticked by the script,
// draws come from a queue, and sounds, messages, help calls and saves are
// logged as events.
class ScriptPlatform final : public ClockPort,
                             public SoundPort,
                             public MessagePort,
                             public HelpPort,
                             public WindowPort,
                             public ScoreStore {
public:
    ScriptPlatform(std::filesystem::path scoreFile, std::filesystem::path programFolder);

    Ports ports();

    void queueDraw(double value) { draws_.push(value); }
    // From now on the help file is looked for as the desktop game found it:
    // at `path`, or by its bare name when that is all `path` is.
    void useHelpFile(std::string path) { helpFile_ = std::move(path); }
    // The score file as the game is to read it next; false when it cannot be put in place.
    bool placeScoreFile(const std::optional<std::string>& bytes);
    // The events since the last call, oldest first.
    nlohmann::ordered_json takeEvents() { return events_.take(); }
    // The same, written as the JSON array a dump prints.
    void writeEvents(std::ostream& out) { events_.writeTo(out); }

    void clockSwitched(ClockId, bool) override {}
    void intervalChanged(ClockId, int) override {}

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
    std::optional<std::string> lastLoadBytes() const override { return file_.lastLoadBytes(); }
    bool save(const ScoreData& data) override;

private:
    std::filesystem::path scoreFile_;
    FileScoreStore file_;
    std::filesystem::path programFolder_;
    std::optional<std::string> helpFile_;
    DrawQueue draws_;
    EventLog events_;
};

}  // namespace zzp
