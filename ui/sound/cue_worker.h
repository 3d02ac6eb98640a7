// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "ui/sound/cue.h"
#include "ui/sound/cue_channel.h"
#include "ui/sound/pulse_stream.h"
#include "ui/sound/sample_format.h"

namespace zzp {

class PulseError;

// Lives on the sound thread and owns the server connection: every blocking
// server call happens here, never on the game's thread.
class CueWorker {
public:
    // Connects right away in `warmUpFormat`, so the first cue does not pay for it.
    CueWorker(std::shared_ptr<CueChannel> channel, const SampleFormat& warmUpFormat);
    // Plays cues until the channel asks to stop.
    void run();

private:
    void play(const Cue& cue);
    bool connect(const SampleFormat& format);
    void stream(const Cue& cue);
    // Drops the stream; the game hears of it from settleLink() once no
    // further attempt is made.
    void lose(const PulseError& error);
    void settleLink();

    std::shared_ptr<CueChannel> channel_;
    SampleFormat warmUpFormat_;
    std::unique_ptr<PulseStream> stream_;
    // The last cue was left playing out, so the next one must cut it first.
    bool undrained_ = false;
    // One line per outage, not one per cue.
    bool outageReported_ = false;
};

}  // namespace zzp
