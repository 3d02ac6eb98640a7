#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Asked first: the build takes minutes, and without a display the game could
# only end in Qt's own puzzling message.
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-} ]]; then
  cat >&2 <<'TEXT'
play: there is no display to open the game's window on (DISPLAY and
WAYLAND_DISPLAY are both unset). Run this in a terminal of your desktop, or
over ssh with X forwarding (ssh -X). On a machine with no desktop, this
builds and starts the game on an invisible display, to see that it runs:
bash tools/install-deps.sh --desktop && xvfb-run -a bash tools/play.sh
TEXT
  exit 1
fi
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZZP_BUILD_TESTS=OFF -DZZP_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"
exec build/app/zingzingpom "$@"
