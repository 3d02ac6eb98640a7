#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The kill test of the recordings: the game plays on an X server of its own,
# recording, and at a random moment after its main window opens it gets
# SIGKILL, SIGTERM or SIGHUP (SIGINT takes the same way, but a script starts
# its background jobs with SIGINT ignored); at the end the X server itself
# goes away under it. Every recording left must play through the driver with
# status 0. After SIGTERM or SIGHUP, and after the display went, it
# must hold every input the game said it handled; after SIGKILL, every input
# the game said the file held. The
# game says both on its log (zingzingpom.recording), so nothing here depends
# on how fast the machine is. The moments come from the seed printed first.
# usage: kill-recordings.sh GAME DRIVER [KILLS] [SEED]
set -euo pipefail
game=$1
driver=$2
kills=${3:-24}
seed=${4:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
echo "kill test of the recordings: seed $seed (again: kill-recordings.sh GAME DRIVER $kills $seed)"
for tool in Xvfb xdotool setpriv; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
game_pid=
on_exit='kill_own -KILL $game_pid'
. "$(dirname "$0")/../../tools/private-desktop.sh" 800x600
export QT_LOGGING_RULES='zingzingpom.recording.debug=true'
recordings=$HOME/.local/state/zingzingpom
log=$work/game.log

fail() {
  echo "kill test of the recordings (seed $seed), kill $kill: $*" >&2
  tail -n 20 "$log" >&2
  exit 1
}
# Waits for a condition by polling it, so no fixed delay is guessed.
await() {
  local what=$1; shift
  for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done
  fail "timed out waiting for $what"
}
has_window() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# The inputs a recording holds: each letter of a `ticks` line, each other input line.
inputs_in() {
  awk '$1 == "ticks" { n += length($2); next }
       NF == 0 || $1 ~ /^(#|rand|scorefile|helpfile|wait|dump)$/ { next }
       { n++ } END { print n + 0 }' "$1"
}
# The last count the game logged in a line of the form "PREFIX N SUFFIX".
last_logged() { sed -n "s/^zingzingpom.recording: $1 \([0-9]*\)$2\$/\1/p" "$log" | tail -n 1; }

# Plays until the moment, then ends the game by HOW: a signal's name or display.
trial() {
  local how=$1 status=0 pid file held handled said
  "$game" >"$log" 2>&1 &
  game_pid=$! pid=$!
  await "the title window" has_window '^Form2$'
  xdotool key space
  await "the main window" has_window '^Zing!Zing!Pom$'
  # A round and some keys; whether they reach the game or not, what it
  # handled is on its log.
  xdotool key F2 Right space Left
  sleep "$((RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))"
  case $how in
    display) kill_own "$xvfb_pid" ;;
    *) kill_own -"$how" "$pid" ;;
  esac
  { wait "$pid" || status=$?; } 2>/dev/null
  game_pid=
  if [[ $how == display ]]; then
    wait "$xvfb_pid" || true
    xvfb_pid=
  fi
  file=$(compgen -G "$recordings/run-*-$pid.script") || fail "no recording after $how"
  "$driver" "$file" >/dev/null 2>"$work/driver.err" || fail "the driver refused the recording: $(cat "$work/driver.err")"
  held=$(inputs_in "$file")
  handled=$(last_logged "input" " handled")
  said=$(last_logged "the recording holds" " inputs")
  [[ -n $handled ]] || fail "the game handled no input before $how"
  if [[ $how == KILL ]]; then
    ((status == 128 + 9)) || fail "ended with status $status, not by SIGKILL"
    ((held >= ${said:-0} && held <= handled)) ||
      fail "after SIGKILL the recording holds $held inputs; the game said it held ${said:-0} and handled $handled"
  else
    local expected=1
    [[ $how == display ]] || expected=$((128 + $(kill -l "$how")))
    ((status == expected)) || fail "ended with status $status after $how, not $expected"
    ((held == handled)) || fail "after $how the recording holds $held inputs of the $handled handled"
    [[ $(tail -n 1 "$file") == dump ]] || fail "after $how the recording does not end in its last dump"
  fi
  total_inputs=$((total_inputs + held))
  grep -qx 'key 113' "$file" && rounds=$((rounds + 1))
  return 0
}

signals=(KILL TERM KILL HUP)
declare -A sent=([KILL]=0 [TERM]=0 [HUP]=0)
total_inputs=0 rounds=0
for ((kill = 1; kill < kills; kill++)); do
  how=${signals[RANDOM % ${#signals[@]}]}
  trial "$how"
  sent[$how]=$((sent[$how] + 1))
done
trial display
echo "kill test of the recordings: ${sent[KILL]} SIGKILL, ${sent[TERM]} SIGTERM, ${sent[HUP]} SIGHUP," \
  "then the display gone; every recording" \
  "played through the driver and held what the game said it handled or wrote; $total_inputs inputs recorded, $rounds runs with F2 pressed"
