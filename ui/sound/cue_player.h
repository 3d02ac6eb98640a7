// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ui/sound/cue_channel.h"
#include "ui/sound/steady_wait_clock.h"
#include "ui/sound/wait_clock.h"
#include "ui/sound/wave_cache.h"

namespace zzp {

// Plays the game's short sound cues through the PulseAudio server.
//
// Sound never stops the game: without a server, device or readable file the
// cues are silent (told once on stderr), and a server that stops answering
// costs at most one bounded pause. Call it from one thread (the game's).
class CuePlayer {
public:
    // Returns at once; the server connection is made on a thread of its own.
    // Waiting cues are timed on `clock`.
    explicit CuePlayer(std::filesystem::path soundFolder, WaitClock& clock = SteadyWaitClock::instance());
    // Stops promptly even when the server hangs: the sound thread is then
    // left to finish on its own.
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Plays `fileName` (a bare name such as "pon.wav", found in the sound
    // folder, or a whole path), cutting off whatever cue is still playing.
    // With `wait` it returns once the server tells the cue has ended, and
    // never later than the cue's length plus the latency the server reports
    // for it once started (a server slow to start it costs a short bounded
    // pause); without, at once.
    void play(const std::string& fileName, bool wait);
    // Reads `fileName` now and has the sound thread put it into the server's
    // cache as soon as it is connected, so its first play costs no more than
    // a later one. A file that is not there is told of at its first play.
    void prepare(const std::string& fileName);

private:
    WaveCache waves_;
    std::shared_ptr<CueChannel> channel_;
    std::thread worker_;
};

}  // namespace zzp
