// SPDX-License-Identifier: MIT

#include "ui/sound/cue_player.h"

#include <chrono>
#include <utility>

#include "ui/sound/cue_worker.h"
#include "ui/sound/sound_log.h"

namespace zzp {
namespace {

// How long a waiting cue waits for a connection that is still being made,
// and then for the server to start the cue.
constexpr std::chrono::milliseconds kStartGrace{250};
// How long the destructor waits for the sound thread to wind up.
constexpr std::chrono::milliseconds kShutdownGrace{250};

}  // namespace

CuePlayer::CuePlayer(std::filesystem::path soundFolder, WaitClock& clock)
    : waves_(std::move(soundFolder)),
      channel_(std::make_shared<CueChannel>(clock)),
      worker_([channel = channel_] { CueWorker(channel).run(); }) {}

CuePlayer::~CuePlayer() {
    channel_->requestStop();
    if (channel_->awaitWorkerExit(kShutdownGrace)) {
        worker_.join();
        return;
    }
    reportSoundProblem("the sound server does not answer; not waiting for it");
    worker_.detach();
}

void CuePlayer::play(const std::string& fileName, bool wait) {
    auto wave = waves_.get(fileName);
    if (!wave) {
        return;
    }
    const auto length = wave->duration();
    const auto ticket = channel_->post(fileName, std::move(wave), wait);
    if (wait) {
        channel_->awaitPlayed(ticket, kStartGrace, length);
    }
}

void CuePlayer::prepare(const std::string& fileName) {
    if (auto wave = waves_.getIfPresent(fileName)) channel_->prepare(fileName, std::move(wave));
}

}  // namespace zzp
