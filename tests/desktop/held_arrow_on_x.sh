#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A held arrow turns the ball once per press, however long the X server
# repeats it: each hold lasts until the server has sent the first press and
# 19 repeats, and the game's recording must then show one quarter turn of
# the ball across the hold's key lines, on its first press. Holds run during
# shots, round after round, until enough of them have had a ball in flight
# from their first press to their release; a hold whose shot ended before
# tells less and is not counted, but two turns in it still fail.
# usage: held_arrow_on_x.sh GAME [HOLDS]
set -euo pipefail
# Each repeat is a release and a press with one timestamp, and each such pair
# is a chance for the fault, whatever the delay: a quick repeat packs many
# pairs into a hold short enough for a shot to live through.
repeat_rate="50 200"
. "$(dirname "$0")/desktop_kit.sh" 1024x768 "$1"
holds_wanted=${2:-20}
presses_per_hold=20
most_rounds=60
# The holds of a shot, back to back, once the ball has moved four times (35
# pixels) from its corner, where a turn leads it into a wall at once: an
# unsteered ball meets an obstacle within a second, as every layout blocks
# the diagonals from the corners a little further in. The recording tells
# two holds apart where another key comes between, as a release need not (a
# faulty game may handle a release at each repeat).
holds=(Right Left)

write_scores
start_game
watch_keys

# The heading a quarter turn by the arrow of virtual key CODE gives from
# HEADING.
turned() { if (($1 == ${virtual_key[Right]})); then echo "${clockwise[$2]}"; else echo "${anticlockwise[$2]}"; fi; }

# Whether the recording holds the game's last Space, then COUNT moves of
# the ball (each tick of Timer3 moves it) or the shot's end.
shot_moved() {
  local spaces moves
  copy_recording "$work/recorded"
  read -r spaces moves < <(awk '/^key 32$/ { spaces++; moves = 0 } /^ticks / { moves += gsub(/3/, "", $2) }
    END { print spaces + 0, moves + 0 }' "$work/recorded")
  ((spaces == $(handled_ups space))) && { ((moves >= $1)) || ! in_phase shotInFlight; }
}
# Holds KEY until the server has sent its presses, and lets it go once the
# game has handled them all.
hold() {
  local ups
  count_presses "$1"
  ups=$(handled_ups "$1")
  xdotool keydown "$1"
  await_presses "$1" $((pressed + presses_per_hold)) || fail "timed out waiting for the repeats of $1"
  xdotool keyup "$1"
  await "the game to handle the release of $1" released_since "$1" "$ups"
}

# Judges the holds the recording holds from its key line $seen on: each run
# of lines of one arrow. A second turn in a hold fails; a hold in flight from
# its first line to its last must turn once, on its first press, a quarter.
judge_holds() {
  local line before after code=0 first= last= turns=0 want
  while read -r line before after; do
    seen=$((seen + 1))
    if [[ $line =~ ^key(up)?_(37|39)$ && ${BASH_REMATCH[2]} == "$code" ]]; then
      last=$after
    else
      [[ -z $first ]] || judge_hold
      first= turns=0 code=0
      [[ $line =~ ^key_(37|39)$ ]] || continue
      code=${BASH_REMATCH[1]} first=$before last=$after want=$(turned "$code" "${before#*:}")
      [[ $before != shotInFlight:* || ${after#*:} == "$want" ]] ||
        fail "the first press of hold $((judged + 1)) (key $code) turned the ball from ${before#*:} to ${after#*:}, not $want"
    fi
    [[ ${before#*:} == "${after#*:}" ]] || turns=$((turns + 1))
  done < <(key_states "$seen")
  [[ -z $first ]] || judge_hold
}
judge_hold() {
  ((turns <= 1)) || fail "hold $((judged + 1)) of key $code turned the ball $turns times"
  if [[ $first == shotInFlight:* && $last == shotInFlight:* ]]; then
    ((turns == 1)) || fail "hold $((judged + 1)) of key $code did not turn the ball"
    judged=$((judged + 1))
  else
    unjudged=$((unjudged + 1))
  fi
}

judged=0 unjudged=0 rounds=0 seen=0
while ((judged < holds_wanted)); do
  ((rounds < most_rounds)) || fail "only $judged holds judged in $rounds rounds"
  rounds=$((rounds + 1))
  launch
  await "the ball's moves" shot_moved 4
  for key in "${holds[@]}"; do hold "$key"; done
  await "the holds in the recording" recorded_all "${holds[@]}"
  judge_holds
  press F3
done
echo "held arrows: $judged holds turned the ball exactly once ($unjudged more ended with the shot) in $rounds rounds"
