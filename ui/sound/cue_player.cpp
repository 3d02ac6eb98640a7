// SPDX-License-Identifier: MIT

#include "ui/sound/cue_player.h"

#include <chrono>
#include <utility>

#include "ui/sound/cue_worker.h"
#include "ui/sound/sound_log.h"

namespace zzp {
namespace {

// How long a waiting cue waits for a connection that is still being made.
constexpr std::chrono::milliseconds kConnectGrace{250};
// How much longer than the cue itself a waiting cue may take to be heard.
constexpr std::chrono::milliseconds kDrainMargin{500};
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
    const auto playBound = wave->duration() + kDrainMargin;
    const auto ticket = channel_->post(fileName, std::move(wave), wait);
    if (wait) {
        channel_->awaitPlayed(ticket, kConnectGrace, playBound);
    }
}

}  // namespace zzp
