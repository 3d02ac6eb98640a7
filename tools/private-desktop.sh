# SPDX-License-Identifier: MIT
# Sourced by scripts that run the game on a desktop of their own: a private
# Xvfb display, an empty home and no sound server.
# usage: . tools/private-desktop.sh WIDTHxHEIGHT   (sets DISPLAY and $work;
# stops the display and removes $work on exit, then runs $on_exit if set)
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/no-sound-server
export DISPLAY=:$((100 + RANDOM % 400))
Xvfb "$DISPLAY" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'eval "${on_exit:-}"; kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
