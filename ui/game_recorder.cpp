// SPDX-License-Identifier: MIT

#include "ui/game_recorder.h"

#include "tools/script/score_file_line.h"

namespace zzp {
namespace {

// Timers come some milliseconds late as a matter of course, the more so on a
// busy machine; only a longer delay (a waiting cue, the player's own timing)
// is worth a line. Half the shortest interval keeps the ticks' order.
constexpr std::int64_t kSlackMs = 50;
// A game left running without a round's end still goes to the file now and then.
constexpr std::size_t kHandOverBytes = 16 * 1024;

bool roundRunning(const World& world) {
    return world.main && (world.main->timer1.enabled() || world.main->timer2.enabled());
}

}  // namespace

GameRecorder::GameRecorder(RandomSource& random, ScoreStore& scores, std::filesystem::path scoreFile,
                           RecordingFile& file)
    : random_(random), scores_(scores), scoreFile_(std::move(scoreFile)), file_(file) {
    writer_.comment("Zing!Zing!Pom recording: replay with zingzingpom-script or zingzingpom --replay");
}

GameRecorder::~GameRecorder() {
    if (unflushed_) flush();
}

void GameRecorder::received(const GameInput& input, const World& world) {
    // The input that is still running has done all it will before this one.
    if (!pending_.empty() && !pending_.back().written) write(pending_.back(), world);
    pending_.push_back(Pending{input, sinceStart()});
}

void GameRecorder::handled(const World& world) {
    if (pending_.empty()) return;
    if (!pending_.back().written) write(pending_.back(), world);
    pending_.pop_back();
    const bool running = roundRunning(world);
    if ((roundRunning_ && !running) || world.ended) {
        flush();
    } else if (writer_.size() > kHandOverBytes) {
        file_.append(writer_.take());
    }
    roundRunning_ = running;
}

double GameRecorder::draw() {
    const double value = random_.draw();
    draws_.push_back(value);
    return value;
}

ScoreData GameRecorder::load() {
    scoreFileRead_ = readScoreFile(scoreFile_);
    return scores_.load();
}

std::int64_t GameRecorder::sinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
}

// What the input took comes before it: the time it came late by, the help
// file and score file it found, its draws. The pace follows the times the
// game heard, so a timer's small delays never add up to a wait.
void GameRecorder::write(Pending& pending, const World& world) {
    const std::int64_t late = pending.heardAt - pace_.due(pending.input);
    if (late > kSlackMs) writer_.wait(late);
    if (world.helpFile != helpFile_) {
        helpFile_ = world.helpFile;
        writer_.helpFile(helpFile_);
    }
    if (scoreFileRead_) writer_.scoreFile(*scoreFileRead_);
    scoreFileRead_.reset();
    writer_.draws(draws_);
    draws_.clear();
    writer_.input(pending.input);
    pace_.ran(pending.input, pending.heardAt, world);
    pending.written = true;
    unflushed_ = true;
}

void GameRecorder::flush() {
    writer_.dump();
    file_.append(writer_.take());
    unflushed_ = false;
}

}  // namespace zzp
