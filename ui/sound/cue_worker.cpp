// SPDX-License-Identifier: MIT

#include "ui/sound/cue_worker.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "ui/sound/pulse_error.h"
#include "ui/sound/sound_log.h"

namespace zzp {
namespace {

// A cue that could not start this soon after the game asked for it (the
// server took that long to answer) no longer belongs to what is on screen.
constexpr std::chrono::milliseconds kStaleAfter{250};
// A stream that broke is reopened once for the same cue, which covers a
// server that was restarted since the last cue.
constexpr int kAttempts = 2;

}  // namespace

CueWorker::CueWorker(std::shared_ptr<CueChannel> channel, const SampleFormat& warmUpFormat)
    : channel_(std::move(channel)), warmUpFormat_(warmUpFormat) {}

void CueWorker::run() {
    connect(warmUpFormat_);
    settleLink();
    while (const auto cue = channel_->nextCue()) {
        play(*cue);
    }
    stream_.reset();
    channel_->workerExited();
}

void CueWorker::play(const Cue& cue) {
    for (int attempt = 0; attempt < kAttempts && connect(cue.wave->format()); ++attempt) {
        if (std::chrono::steady_clock::now() - cue.asked > kStaleAfter) {
            break;
        }
        try {
            stream(cue);
            break;
        } catch (const PulseError& error) {
            lose(error);
        }
    }
    settleLink();
    channel_->finish(cue.ticket);
}

bool CueWorker::connect(const SampleFormat& format) {
    if (stream_ && stream_->format() == format) {
        return true;
    }
    stream_.reset();
    undrained_ = false;
    channel_->setLink(CueChannel::Link::Connecting);
    try {
        stream_ = std::make_unique<PulseStream>(format);
    } catch (const PulseError& error) {
        lose(error);
        return false;
    }
    outageReported_ = false;
    channel_->setLink(CueChannel::Link::Ready);
    return true;
}

void CueWorker::stream(const Cue& cue) {
    if (std::exchange(undrained_, false)) {
        stream_->flush();
    }
    const auto samples = cue.wave->samples();
    const auto chunk = stream_->chunkBytes();
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        if (channel_->superseded()) {
            undrained_ = true;
            return;
        }
        stream_->write(samples.subspan(at, std::min(chunk, samples.size() - at)));
    }
    if (cue.wait) {
        stream_->drain();
    } else {
        undrained_ = true;
    }
}

void CueWorker::lose(const PulseError& error) {
    stream_.reset();
    undrained_ = false;
    if (!std::exchange(outageReported_, true)) {
        reportSoundProblem(std::string(error.what()) + "; cues stay silent until it answers");
    }
}

void CueWorker::settleLink() {
    if (!stream_) {
        channel_->setLink(CueChannel::Link::Unavailable);
    }
}

}  // namespace zzp
