#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What is not a regular file is refused at once as a recording, by the
# script driver (status 2) and by the replay in the window (its refusal on
# stderr before the box that tells the player): a folder, which cannot be
# read, and a FIFO with no writer, which would block the opening for ever.
# usage: odd_recordings.sh GAME DRIVER
set -uo pipefail
game=$1 driver=$2
. "$(dirname "$0")/../../tools/own-children.sh"
work=$(mktemp -d)
shown=
trap 'kill_own -KILL $shown; wait 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
export PULSE_SERVER=unix:$work/no-sound-server DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/folder" && chmod 700 "$XDG_RUNTIME_DIR"
mkfifo "$work/fifo"
fail() { echo "FAIL: $*"; exit 1; }

while read -r name why; do
  odd=$work/$name
  # The time limit only ends a test that has failed already.
  err=$(timeout 60 "$driver" "$odd" 2>&1 >/dev/null)
  status=$?
  [[ $status -eq 2 ]] || fail "the driver ends with status $status on a $name: $err"
  [[ $err == "zingzingpom-script: $odd: $why" ]] || fail "the driver says of a $name: $err"

  rm -f "$work/log" && mkfifo "$work/log"
  "$game" --replay "$odd" 2>"$work/log" &
  shown=$!
  said=
  while IFS= read -r -t 60 line; do
    [[ $line == "zingzingpom: $odd: "* ]] && { said=$line; break; }
  done <"$work/log"
  [[ $said == "zingzingpom: $odd: $why" ]] || fail "the replay in the window says of a $name: '$said'"
  kill_own -KILL "$shown"
  wait "$shown" 2>/dev/null
  shown=
done <<'CASES'
folder it is a folder
fifo it is not a regular file
CASES
echo "a folder and a FIFO are refused as recordings, at once"
