// SPDX-License-Identifier: MIT

#pragma once

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "protocol/script_writer.h"
#include "scores/score_store.h"
#include "ui/recording/input_tap.h"
#include "ui/recording/recording_file.h"
#include "ui/recording/replay_pace.h"

namespace zzp {

// Records a run of the desktop game as a driver script: it stands between
// the game and its random source and score file, so it sees every draw and
// every read of the file, and hears every input from the platform. The text
// is handed to the file's own thread at each round's end (with a dump), at
// the exit, and a fraction of a second after any other input; the game never
// waits for the disk. The recording wakes nobody of its own while inputs
// come: their text goes over while an input is handled, and a timer runs
// only for the inputs after which none came.
class GameRecorder final : public InputTap, public RandomSource, public ScoreStore {
public:
    // The time inputs are heard at; a test gives its own.
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    GameRecorder(RandomSource& random, ScoreStore& scores, RecordingFile& file,
                 Now now = std::chrono::steady_clock::now);
    // Finishes the recording.
    ~GameRecorder() override;
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    void received(const GameInput& input, const World& world) override;
    void handled(const World& world) override;

    void reseed() override { random_.reseed(); }
    double draw() override;

    ScoreData load() override;
    bool save(const ScoreData& data) override { return scores_.save(data); }
    std::optional<std::string> lastLoadBytes() const override { return scores_.lastLoadBytes(); }

    // Hands over what is left, with a last dump, and closes the file once it
    // holds it all. Inputs after it go unrecorded.
    void finish();

private:
    // An input being handled; one can arrive inside another.
    struct Pending {
        GameInput input;
        std::int64_t heardAt = 0;
        bool written = false;
    };

    std::int64_t sinceStart() const;
    void write(Pending& pending, const World& world);
    void flush();
    void handOver();
    void handOverSoon();

    RandomSource& random_;
    ScoreStore& scores_;
    RecordingFile& file_;
    ScriptWriter writer_;
    ReplayPace pace_;
    Now now_;
    std::chrono::steady_clock::time_point started_ = now_();
    std::chrono::steady_clock::time_point handedOver_ = started_;
    std::vector<Pending> pending_;
    std::vector<double> draws_;
    std::optional<std::optional<std::string>> scoreFileRead_;
    std::string helpFile_;
    bool roundRunning_ = false;
    bool unflushed_ = false;
    // Inputs written so far.
    std::int64_t inputs_ = 0;
    // Hands over the text of the last inputs when no other came after them.
    QTimer handOver_;
};

}  // namespace zzp
