// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

enum class CueMode { NoWait, Wait };

// The platform's player of wave files. With Wait it returns when the sound
// has ended; with NoWait at once.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void play(std::string_view file, CueMode mode) = 0;
};

}  // namespace zzp
