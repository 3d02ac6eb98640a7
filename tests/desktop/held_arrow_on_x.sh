#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A held arrow turns the ball once per press, however long the X server
# repeats it: each hold lasts until the server has sent the first press and
# 19 repeats, and the ball's heading as the screen shows it must then be the
# one a single quarter turn gives. Holds run during shots, round after round,
# until enough of them have had a ball to judge; a hold whose shot ends
# before the heading can be read tells nothing and is not counted.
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

write_scores
start_game
watch_keys

# The heading after a quarter turn by KEY from DX DY (y grows downwards).
turned() {
  if [[ $1 == Right ]]; then echo $((-$3)) "$2"; else echo "$3" $((-$2)); fi
}
# The room the ball at X Y keeps, after a quarter turn by KEY from DX DY,
# before the first wall on its new heading: the less of the two axes.
room_after() {
  local to_x to_y
  read -r to_x to_y < <(turned "$1" "$4" "$5")
  local room_x=$((to_x > 0 ? 547 - $2 : $2)) room_y=$((to_y > 0 ? 365 - $3 : $3))
  echo $((room_x < room_y ? room_x : room_y))
}
# Waits until one arrow leaves the ball room for a hold and the reading of
# its heading (four ticks of 8.7 pixels) before a wall, and names it;
# nothing once the ball has stopped. Every obstacle layout blocks the
# diagonals from the corners a little further in, so the first turn comes
# early.
next_arrow() {
  local x y right left place moves=0
  place=$(ball_place)
  # Bounded: a target ball that passes over the ball once its shot has ended
  # changes what is seen of it without end; a shot crosses the field in 70.
  while [[ $place != still ]] && ((moves++ < 100)); do
    if read -r x y <<<"$place"; then
      right=$(room_after Right "$x" "$y" "$1" "$2")
      left=$(room_after Left "$x" "$y" "$1" "$2")
      if ((right >= left && right >= 34)); then echo Right; return; fi
      if ((left >= 34)); then echo Left; return; fi
    fi
    place=$(moved_ball_place)
  done
}

judged=0 unjudged=0 rounds=0
while ((judged < holds_wanted)); do
  ((rounds < most_rounds)) || fail "only $judged holds judged in $rounds rounds"
  rounds=$((rounds + 1))
  dx=stopped
  launch || true
  while [[ $dx != stopped ]]; do
    key=$(next_arrow "$dx" "$dy")
    [[ -n $key ]] || break
    count_presses "$key"
    ups=$(handled_ups "$key")
    xdotool keydown "$key"
    await_presses "$key" $((pressed + presses_per_hold)) || fail "timed out waiting for the repeats of $key"
    xdotool keyup "$key"
    await "the game to handle the release of $key" released_since "$key" "$ups"
    read -r want_x want_y < <(turned "$key" "$dx" "$dy")
    read -r dx dy < <(heading)
    if [[ $dx == stopped ]]; then
      unjudged=$((unjudged + 1))
      break
    fi
    [[ "$dx $dy" == "$want_x $want_y" ]] ||
      fail "hold $((judged + 1)) of $key turned the ball to $dx $dy, not once to $want_x $want_y"
    judged=$((judged + 1))
  done
  xdotool key F3
done
echo "held arrows: $judged holds turned the ball exactly once ($unjudged more ended with the shot) in $rounds rounds"
