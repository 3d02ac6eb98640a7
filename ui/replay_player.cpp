// SPDX-License-Identifier: MIT

#include "ui/replay_player.h"

#include <istream>

#include "tools/script/score_file_line.h"
#include "tools/script/script_error.h"
#include "tools/script/script_words.h"

namespace zzp {
namespace {

// What a recording holds besides inputs and steps: the help file is the
// desktop's own here, and a dump shows nothing in a window.
bool ignoredInReplay(std::string_view command) { return command == "helpfile" || command == "dump"; }

std::optional<ReplayPlayer::Step> stepOf(std::string_view command, std::string_view args,
                                         std::vector<ReplayPlayer::Step>& steps) {
    if (const auto inputs = parseInputs(command, args)) {
        steps.insert(steps.end(), inputs->begin(), inputs->end());
        return std::nullopt;
    }
    if (command == "rand") return ReplayPlayer::Draws{parseDraws(args)};
    if (command == "scorefile") return ReplayPlayer::ScoreFile{parseScoreFile(args)};
    if (command == "wait") return ReplayPlayer::Wait{parseInt(command, args)};
    if (ignoredInReplay(command)) return std::nullopt;
    throw ScriptError("not part of a recording: " + std::string(command));
}

// The replay ends before the recorded exit, so the last state stays in view
// until the window is closed.
bool endsTheProgram(const ReplayPlayer::Step& step) {
    const auto* input = std::get_if<GameInput>(&step);
    return input != nullptr && (input->kind == GameInput::Kind::Close ||
                                (input->kind == GameInput::Kind::Menu && input->menu == MenuCommand::End));
}

}  // namespace

std::vector<ReplayPlayer::Step> ReplayPlayer::read(std::istream& in) {
    std::vector<Step> steps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;
        std::string_view text = line;
        if (text.back() == '\r') text.remove_suffix(1);
        const auto [command, args] = firstWord(text.substr(text.find_first_not_of(" \t")));
        try {
            if (auto step = stepOf(command, args, steps)) steps.push_back(std::move(*step));
        } catch (const ScriptError& error) {
            throw ScriptError("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return steps;
}

ReplayPlayer::ReplayPlayer(QtPlatform& platform, DrawQueue& draws, std::filesystem::path scoreFile,
                           std::vector<Step> steps, Pace pace)
    : platform_(platform), draws_(draws), scoreFile_(std::move(scoreFile)), steps_(std::move(steps)), paced_(pace) {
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
    while (next_ < steps_.size() && !endsTheProgram(steps_[next_])) {
        if (!run(steps_[next_])) {
            running_ = false;
            return;
        }
        ++next_;
    }
    running_ = false;
    emit finished();
}

bool ReplayPlayer::run(const Step& step) {
    if (const auto* input = std::get_if<GameInput>(&step)) {
        const std::int64_t at = pace_.due(*input) + waitBeforeNext_;
        const std::int64_t now = clock_.elapsed();
        if (paced_ == Pace::Recorded && at > now) {
            due_.start(static_cast<int>(at - now));
            return false;
        }
        waitBeforeNext_ = 0;
        platform_.deliver(*input);
        pace_.ran(*input, at, platform_.game().world());
    } else if (const auto* draws = std::get_if<Draws>(&step)) {
        for (const double value : draws->values) draws_.push(value);
    } else if (const auto* file = std::get_if<ScoreFile>(&step)) {
        placeScoreFile(scoreFile_, file->bytes);
    } else {
        waitBeforeNext_ += std::get<Wait>(step).ms;
    }
    return true;
}

}  // namespace zzp
