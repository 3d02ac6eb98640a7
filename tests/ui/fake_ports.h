// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/message_port.h"
#include "core/random_source.h"
#include "core/sound_port.h"
#include "scores/score_store.h"

namespace zzp::test {

// Everything the windows do not show: every draw is the same number, cues and
// messages are only noted, and the score file lives in memory.
class FakePorts final : public RandomSource, public SoundPort, public MessagePort, public ScoreStore {
public:
    void reseed() override {}
    double draw() override { return 0.0; }

    void play(std::string_view file, CueMode) override { cues.emplace_back(file); }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }

    ScoreData load() override { return stored; }
    std::optional<std::string> lastLoadBytes() const override { return std::nullopt; }
    bool save(const ScoreData& data) override {
        stored = data;
        ++saves;
        return true;
    }

    std::vector<std::string> cues;
    std::vector<std::string> messages;
    ScoreData stored{};
    int saves = 0;
};

}  // namespace zzp::test
