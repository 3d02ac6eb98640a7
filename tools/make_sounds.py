#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the game's three sound cues as 16-bit PCM mono wave files.

Usage: make_sounds.py [ASSETS_DIR]   (default: the assets folder next to tools/)

The output is deterministic, so running it again reproduces the committed
files byte for byte. The build never runs this; the wave files are committed.
"""

import math
import pathlib
import struct
import sys
import wave

RATE = 22050
PEAK = 0.7  # headroom so partials that add up never clip

# A voice is one tone inside a cue: it glides exponentially from start_hz to
# end_hz, carries a few harmonic partials (multiple, relative level), rises
# smoothly over attack_s and then dies away with time constant decay_s.
VOICE_FIELDS = ("offset_s", "length_s", "start_hz", "end_hz", "partials",
                "attack_s", "decay_s")

CUES = {
    # A bounce must stay under the 120 ms between two wall hits: a short
    # hollow knock that drops in pitch.
    "pon.wav": {
        "length_s": 0.10,
        "voices": [
            (0.0, 0.10, 880.0, 560.0, ((1, 1.0), (2, 0.25), (3, 0.08)),
             0.005, 0.030),
        ],
    },
    # Winning: two bell notes a fifth apart, the second one rising above
    # the first while it still rings.
    "ok.wav": {
        "length_s": 0.60,
        "voices": [
            (0.00, 0.60, 1046.5, 1046.5, ((1, 1.0), (2, 0.35), (3, 0.12)),
             0.008, 0.16),
            (0.16, 0.44, 1568.0, 1568.0, ((1, 1.0), (2, 0.30), (3, 0.10)),
             0.008, 0.18),
        ],
    },
    # Losing: a long sagging tone, odd partials for a duller, sadder colour.
    "miss.wav": {
        "length_s": 0.90,
        "voices": [
            (0.0, 0.90, 520.0, 170.0, ((1, 1.0), (3, 0.22), (5, 0.08)),
             0.012, 0.55),
        ],
    },
}

# Every cue fades to exact silence over its last few milliseconds so that a
# cue cut short or ending never leaves a click.
FADE_OUT_S = 0.015


def smooth_step(x):
    """Raised-cosine ramp from 0 to 1: no corner for the ear to hear."""
    return 0.5 - 0.5 * math.cos(math.pi * min(1.0, max(0.0, x)))


def voice_samples(voice):
    v = dict(zip(VOICE_FIELDS, voice))
    count = round(v["length_s"] * RATE)
    ratio = v["end_hz"] / v["start_hz"]
    phase = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        freq = v["start_hz"] * ratio ** (i / count)
        phase += 2.0 * math.pi * freq / RATE
        attack = smooth_step(t / v["attack_s"])
        envelope = attack * math.exp(-t / v["decay_s"])
        tone = sum(level * math.sin(multiple * phase)
                   for multiple, level in v["partials"])
        out.append(envelope * tone)
    return out


def cue_samples(cue):
    count = round(cue["length_s"] * RATE)
    mix = [0.0] * count
    for voice in cue["voices"]:
        start = round(voice[0] * RATE)
        for i, s in enumerate(voice_samples(voice)):
            if start + i < count:
                mix[start + i] += s
    fade = round(FADE_OUT_S * RATE)
    for i in range(fade):
        mix[count - 1 - i] *= smooth_step(i / fade)
    loudest = max(abs(s) for s in mix)
    return [s * PEAK / loudest for s in mix]


def write_wave(path, samples):
    frames = b"".join(struct.pack("<h", round(s * 32767)) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main(argv):
    default = pathlib.Path(__file__).resolve().parent.parent / "assets"
    folder = pathlib.Path(argv[1]) if len(argv) > 1 else default
    folder.mkdir(parents=True, exist_ok=True)
    for name, cue in CUES.items():
        write_wave(folder / name, cue_samples(cue))
        print(f"wrote {folder / name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
