#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window during a round, under a private
# Xvfb. usage: tools/make-screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-docs/screenshot.png}")
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/no-sound-server
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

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
