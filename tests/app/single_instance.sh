#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two copies of the game for one user would each save the table they loaded
# over the other's. A second start brings the running copy to the front and
# ends with status 0; a copy killed with no chance to clean up leaves its lock
# and socket behind, and the next start takes them over.
# usage: single_instance.sh GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
first=
trap 'if [[ -n $first ]]; then kill -9 $first; wait $first 2>/dev/null || true; fi; rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/no-sound-server DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
# The game tells each step of its claim, so the test waits for exactly that.
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='zingzingpom.instance.debug=true'

fail() { echo "FAIL: $*"; exit 1; }

# Reads the first copy's log until a line holds the text.
expect() {
  local line
  while IFS= read -r -t 60 line <&3; do
    [[ $line == *"$1"* ]] && return 0
  done
  fail "the first copy never said: $1"
}

# A first copy, its log read through a pipe on fd 3.
start_first() {
  local log=$work/$1.log
  mkfifo "$log"
  "$game" 2>"$log" &
  first=$!
  exec 3<"$log"
  expect "listening on $XDG_RUNTIME_DIR/zingzingpom.socket"
}

start_second() {
  local status=0
  timeout 60 "$game" 2>"$work/second.err" || status=$?
  [[ $status -eq 0 ]] || { cat "$work/second.err"; fail "the second copy ended with status $status, not 0"; }
  expect "this one came to the front"
  kill -0 "$first" 2>/dev/null || fail "the first copy did not go on running"
}

start_first one
start_second

kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
exec 3<&-
[[ -f $XDG_RUNTIME_DIR/zingzingpom.lock && -S $XDG_RUNTIME_DIR/zingzingpom.socket ]] ||
  fail "the killed copy left no lock and socket to take over"
start_first two
start_second
echo "one copy at a time, and a dead copy's lock and socket are taken over"
