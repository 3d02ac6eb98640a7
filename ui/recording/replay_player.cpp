// SPDX-License-Identifier: MIT

#include "ui/recording/replay_player.h"

#include <algorithm>
#include <istream>

#include "protocol/input_line.h"
#include "protocol/score_file_line.h"
#include "protocol/script_error.h"

namespace zzp {
namespace {

// What a hand-written script may hold but a recording never does.
void expectRecorded(const ScriptCommand& command) {
    if (std::holds_alternative<FieldCommand>(command)) throw ScriptError("not part of a recording: field");
    if (std::holds_alternative<SetCommand>(command)) throw ScriptError("not part of a recording: set");
}

// The replay ends before the recorded exit, so the last state stays in view
// until the window is closed.
bool endsTheProgram(const GameInput& input) {
    return input.kind == GameInput::Kind::Close ||
           (input.kind == GameInput::Kind::Menu && input.menu == MenuCommand::End);
}

}  // namespace

void ReplayPlayer::check(std::istream& recording) {
    ScriptReader reader(recording);
    try {
        while (const auto command = reader.next()) expectRecorded(*command);
    } catch (const ScriptError& error) {
        throw reader.atLine(error);
    }
}

ReplayPlayer::ReplayPlayer(QtPlatform& platform, DrawQueue& draws, std::filesystem::path scoreFile,
                           std::istream& recording, Pace pace)
    : platform_(platform), draws_(draws), scoreFile_(std::move(scoreFile)), reader_(recording), paced_(pace) {
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, &ReplayPlayer::advance);
}

void ReplayPlayer::start() {
    clock_.start();
    advance();
}

// A step that opens a window or waits for a cue may let the event loop run
// again; the steps after it wait until it is done.
void ReplayPlayer::advance() {
    if (running_) return;
    running_ = true;
    Progress progress = Progress::Done;
    try {
        while (progress == Progress::Done) {
            if (!current_) {
                current_ = reader_.next();
                ticksRun_ = 0;
                if (!current_) break;
            }
            progress = play(*current_);
            if (progress == Progress::Done) current_.reset();
        }
    } catch (const ScriptError& error) {
        running_ = false;
        emit refused(QString::fromStdString(reader_.atLine(error).what()));
        return;
    }
    running_ = false;
    if (progress != Progress::NotYetDue) emit finished();
}

ReplayPlayer::Progress ReplayPlayer::play(const ScriptCommand& command) {
    expectRecorded(command);
    return std::visit([this](const auto& c) { return step(c); }, command);
}

ReplayPlayer::Progress ReplayPlayer::step(const InputCommand& command) { return deliver(command.input); }

ReplayPlayer::Progress ReplayPlayer::step(const TicksCommand& command) {
    for (; ticksRun_ < command.clocks.size(); ++ticksRun_) {
        const Progress progress = deliver(tickInput(command.clocks[ticksRun_]));
        if (progress != Progress::Done) return progress;
    }
    return Progress::Done;
}

ReplayPlayer::Progress ReplayPlayer::step(const DrawsCommand& command) {
    for (const double value : command.values) draws_.push(value);
    return Progress::Done;
}

ReplayPlayer::Progress ReplayPlayer::step(const ScoreFileCommand& command) {
    placeScoreFile(scoreFile_, command.bytes);
    return Progress::Done;
}

ReplayPlayer::Progress ReplayPlayer::step(const WaitCommand& command) {
    waitBeforeNext_ += command.ms;
    return Progress::Done;
}

ReplayPlayer::Progress ReplayPlayer::deliver(const GameInput& input) {
    if (endsTheProgram(input)) return Progress::ProgramEnds;
    const std::int64_t at = pace_.due(input) + waitBeforeNext_;
    const std::int64_t now = clock_.elapsed();
    if (paced_ == Pace::Recorded && at > now) {
        // A timer takes an int; a longer wait is served in turns.
        due_.start(static_cast<int>(std::min<std::int64_t>(at - now, kLongestWaitMs)));
        return Progress::NotYetDue;
    }
    waitBeforeNext_ = 0;
    platform_.deliver(input);
    pace_.ran(input, at, platform_.game().world());
    return Progress::Done;
}

}  // namespace zzp
