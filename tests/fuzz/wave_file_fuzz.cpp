// SPDX-License-Identifier: MIT

// Fuzzes the wave parser: any bytes either throw WaveFileError or give a
// wave whose format is one the player supports and whose samples are whole
// frames lying inside the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ui/sound/wave_file.h"
#include "ui/sound/wave_file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    try {
        const zzp::WaveFile wave = zzp::WaveFile::parse(bytes);
        const std::size_t frame = wave.format().bytesPerFrame();
        if (frame == 0 || wave.samples().empty() || wave.samples().size() % frame != 0 ||
            wave.samples().size() > size) {
            std::abort();
        }
    } catch (const zzp::WaveFileError&) {
        // A file the game refuses to play: fine, as long as it says so.
    }
    return 0;
}
