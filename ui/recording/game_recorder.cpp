// SPDX-License-Identifier: MIT

#include "ui/recording/game_recorder.h"

#include <algorithm>
#include <utility>

#include "protocol/script_command.h"

namespace zzp {
namespace {

// Timers come some milliseconds late as a matter of course, the more so on a
// busy machine; only a longer delay (a waiting cue, the player's own timing)
// is worth a line. Half the shortest interval keeps the ticks' order.
constexpr std::int64_t kSlackMs = 50;
// How long an input may wait in memory before it goes to the file: a kill
// loses little more than this, and the ticks in a row share a line still.
constexpr std::chrono::milliseconds kHandOverAfter{200};

bool roundRunning(const World& world) {
    return world.main && (world.main->timer1.enabled() || world.main->timer2.enabled());
}

}  // namespace

GameRecorder::GameRecorder(RandomSource& random, ScoreStore& scores, RecordingFile& file, Now now)
    : random_(random), scores_(scores), file_(file), now_(std::move(now)) {
    writer_.comment("Zing!Zing!Pom recording: replay with zingzingpom-script or zingzingpom --replay");
    handOver_.setSingleShot(true);
    handOver_.setInterval(kHandOverAfter);
    QObject::connect(&handOver_, &QTimer::timeout, &handOver_, [this] { handOver(); });
}

GameRecorder::~GameRecorder() { finish(); }

void GameRecorder::finish() {
    if (unflushed_) flush();
    handOver();
    file_.close();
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
    // Said before the file can hold it, so the log never says less than the file.
    qCDebug(recordingLog, "input %lld handled", static_cast<long long>(inputs_));
    const bool running = roundRunning(world);
    if ((roundRunning_ && !running) || world.ended) {
        flush();
    } else {
        handOverSoon();
    }
    roundRunning_ = running;
}

// Inside the wake-up that made the text once its time has come, so a clock's
// ticks carry the recording along; the timer, put off by each input, fires
// only once they stop.
void GameRecorder::handOverSoon() {
    if (now_() - handedOver_ >= kHandOverAfter) return handOver();
    handOver_.start();
}

double GameRecorder::draw() {
    const double value = random_.draw();
    draws_.push_back(value);
    return value;
}

// The bytes the store read, not the file read again: it may be a FIFO or a
// device, or far longer than the store ever reads.
ScoreData GameRecorder::load() {
    ScoreData data = scores_.load();
    scoreFileRead_ = scores_.lastLoadBytes();
    return data;
}

std::int64_t GameRecorder::sinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_() - started_).count();
}

// What the input took comes before it: the time it came late by, the help
// file and score file it found, its draws. The pace follows the times the
// game heard, so a timer's small delays never add up to a wait.
void GameRecorder::write(Pending& pending, const World& world) {
    const std::int64_t late = pending.heardAt - pace_.due(pending.input);
    if (late > kSlackMs) writer_.wait(std::min<std::int64_t>(late, kLongestWaitMs));
    if (world.helpFile != helpFile_) {
        helpFile_ = world.helpFile;
        writer_.helpFile(helpFile_);
    }
    if (scoreFileRead_) writer_.scoreFile(*scoreFileRead_);
    scoreFileRead_.reset();
    writer_.draws(draws_);
    draws_.clear();
    writer_.input(pending.input);
    ++inputs_;
    pace_.ran(pending.input, pending.heardAt, world);
    pending.written = true;
    unflushed_ = true;
}

void GameRecorder::flush() {
    writer_.dump();
    handOver();
    unflushed_ = false;
}

// The file's thread is woken only for text it has to write.
void GameRecorder::handOver() {
    handOver_.stop();
    handedOver_ = now_();
    if (writer_.size() > 0) file_.append(writer_.take(), inputs_);
}

}  // namespace zzp
