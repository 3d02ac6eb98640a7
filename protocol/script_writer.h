// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_input.h"

namespace zzp {

// Writes a script line by line into a buffer. Ticks in a row go into one
// `ticks` line, so a minute of play stays a few kilobytes.
class ScriptWriter {
public:
    void comment(std::string_view text);
    void input(const GameInput& input);
    void draws(const std::vector<double>& values);
    // The score file as the game is about to read it; nullopt when there is none.
    void scoreFile(const std::optional<std::string>& bytes);
    void helpFile(std::string_view path);
    void wait(long long ms);
    void dump();

    // The text written since the last call, every line complete.
    std::string take();
    std::size_t size() const { return text_.size(); }

private:
    void line(std::string_view text);
    void endTicks();

    std::string text_;
    std::size_t ticksInLine_ = 0;
};

}  // namespace zzp
