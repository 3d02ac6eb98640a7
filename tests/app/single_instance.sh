#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two copies of the game on one score table would each save the table they
# loaded over the other's. A second start brings the running copy to the
# front and ends with status 0, whatever its runtime folder, and however it
# reaches the table's folder; a copy killed with no chance to clean up leaves
# its lock file and socket behind, and the next start takes them over,
# whatever the lock file holds; of two copies started at once, one plays;
# where no lock can be had, the game plays without saving.
# usage: single_instance.sh GAME
set -euo pipefail
game=$1
. "$(dirname "$0")/../../tools/own-children.sh"
work=$(mktemp -d)
first= second=
stop() {
  local pid
  for pid in $first $second; do
    kill_own -KILL "$pid"
    wait "$pid" 2>/dev/null || true
  done
}
trap 'stop; rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/no-sound-server DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
# The game tells each step of its claim, so the test waits for exactly that.
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='zingzingpom.instance.debug=true'
data=$XDG_DATA_HOME/zingzingpom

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
  expect "listening on "
  [[ -S $data/zingzingpom.socket && -f $data/zingzingpom.lock ]] || fail "no lock and socket beside the table"
}

stop_first() {
  kill_own -KILL "$first"
  wait "$first" 2>/dev/null || true
  first=
  exec 3<&-
}

# A second copy, started with `env` and the given arguments, must end at once
# with status 0, never play beside the first.
start_second() {
  local log=$work/second.log status=0 line
  rm -f "$log" && mkfifo "$log"
  env "$@" "$game" 2>"$log" &
  second=$!
  exec 4<"$log"
  while IFS= read -r -t 60 line <&4; do
    echo "$line" >>"$work/second.err"
    [[ $line != *"listening on "* ]] || fail "a second copy plays beside the first ($*)"
  done
  exec 4<&-
  wait "$second" || status=$?
  second=
  [[ $status -eq 0 ]] || { cat "$work/second.err"; fail "the second copy ($*) ended with status $status, not 0"; }
  expect "this one came to the front"
  own_child "$first" || fail "the first copy did not go on running"
}

start_first one
start_second
# The runtime folder has no say: unset, refused by the toolkit, or another one.
mkdir -m 777 "$work/open"
mkdir -m 700 "$work/theirs" "$work/other"
touch "$work/plain"
start_second -u XDG_RUNTIME_DIR
start_second XDG_RUNTIME_DIR="$work/open"
start_second XDG_RUNTIME_DIR="$work/plain"
start_second XDG_RUNTIME_DIR=relative/run
start_second XDG_RUNTIME_DIR="$work/other"
if [[ $(id -u) -eq 0 ]]; then
  chown nobody "$work/theirs"
  start_second XDG_RUNTIME_DIR="$work/theirs"
fi
# The same table reached through a link to its folder.
ln -s "$XDG_DATA_HOME" "$work/linked"
start_second XDG_DATA_HOME="$work/linked"

stop_first
[[ -f $data/zingzingpom.lock && -S $data/zingzingpom.socket ]] ||
  fail "the killed copy left no lock and socket to take over"
start_first two
start_second
stop_first

# A crash can leave the lock file empty or holding anything at all.
for left in '' 'not a number' "$$"; do
  printf '%s' "$left" >"$data/zingzingpom.lock"
  start_first "left-${#left}"
  start_second
  stop_first
done

# Something else at the lock's name is no lock: the game says so and plays
# without saving the scores, never as a first copy that saves.
rm -f "$data/zingzingpom.lock" && mkfifo "$data/zingzingpom.lock"
mkfifo "$work/unguarded.log"
"$game" 2>"$work/unguarded.log" &
first=$!
exec 3<"$work/unguarded.log"
expect "zingzingpom.lock is not a regular file; playing without saving the scores"
stop_first
rm -f "$data/zingzingpom.lock"

# A folder too deep for a socket's address is reached through the open folder.
deep=$work/$(printf 'deep%.0s' {1..30})
XDG_DATA_HOME=$deep data=$deep/zingzingpom start_first deep
start_second XDG_DATA_HOME="$deep"
stop_first

# Two copies started at once: one plays, the other brings it to the front.
"$game" 2>"$work/a.log" &
first=$!
"$game" 2>"$work/b.log" &
second=$!
status=0
wait -n "$first" "$second" || status=$?
[[ $status -eq 0 ]] || fail "of two copies started at once, one ended with status $status"
if own_child "$first"; then survivor=a; else survivor=b; fi
own_child "$first" || own_child "$second" || fail "neither copy of two started at once plays"
grep -q "this one came to the front" "$work/$survivor.log" || fail "the copy that plays was not asked to come to the front"
echo "one copy for each table whatever the runtime folder, and a dead copy's lock and socket are taken over"
