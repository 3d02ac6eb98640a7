#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png: the main window during a round, under a private
# Xvfb. usage: tools/make-screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-docs/screenshot.png}")
game=
on_exit='kill_own $game'
. tools/private-desktop.sh 800x600

"$build/app/zingzingpom" &
game=$!
sleep 1.5
xdotool key space        # close the title window
sleep 0.5
xdotool key F2           # start the round
sleep 11                 # the longest reveal delay is under 10.7 s
xdotool key space        # launch
sleep 0.4
window=$(xdotool search --name '^Zing!Zing!Pom$' | head -n1)
import -window "$window" "$out"
echo "wrote $out"
