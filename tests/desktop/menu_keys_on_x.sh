#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# After a menu closes, every key does one thing: the game's. The Game menu is
# opened with the mouse and closed with Escape, or Alt is tapped alone; then
# Space must launch the ball and open no menu, and the Right arrow must turn
# the ball. The access key Alt+G still opens the Game menu.
# usage: menu_keys_on_x.sh GAME
set -euo pipefail
. "$(dirname "$0")/desktop_kit.sh" 1024x768 "$1"
most_rounds=12

write_scores
start_game

# The game's mapped windows: the main window, and a popup while a menu is open.
menu_open() { (($(xdotool search --onlyvisible --classname '^zingzingpom$' 2>/dev/null | wc -l) > 1)); }
menu_closed() { ! menu_open; }

escape_from_menu() {
  xdotool mousemove --window "$main" 40 $((menu_height / 2)) click 1
  await "the Game menu" menu_open
  xdotool key Escape
  await "the Game menu to close" menu_closed
}
lone_alt() { xdotool key alt; }

# Prepares the round, does WHAT, then launches with Space: the ball must fly
# and no menu open; then the Right arrow must turn the ball clockwise.
# Returns 1 when the shot ended before its heading could be read.
space_then_right() {
  local what=$1 x y x0 y0 place moves ups
  start_round
  "$what"
  xdotool key space
  within 3 ball_in_sight || return 1
  menu_closed || fail "Space after $what opened a menu"
  read -r x0 y0 < <(ball_place) || return 1
  dx=$((x0 < 273 ? 1 : -1)) dy=$((y0 < 182 ? 1 : -1))
  # Four ticks in, a turn leaves the ball four more before a wall.
  # Forty moves at most: a target ball that passes over the ball once its
  # shot has ended changes what is seen of it without end.
  x=$x0
  for ((moves = 0; (x - x0) * dx < 34; moves++)); do
    ((moves < 40)) || return 1
    place=$(moved_ball_place)
    [[ $place != still ]] && read -r x y <<<"$place" || return 1
  done
  ups=$(handled_ups Right)
  xdotool key Right
  await "the game to handle the Right arrow" released_since Right "$ups"
  read -r got_x got_y < <(heading)
  [[ $got_x != stopped ]] || return 1
  menu_closed || fail "the Right arrow after $what opened a menu"
  [[ "$got_x $got_y" == "$((-dy)) $dx" ]] ||
    fail "the Right arrow after $what left the ball heading $got_x $got_y, not $((-dy)) $dx"
}

for what in escape_from_menu lone_alt; do
  rounds=0
  until space_then_right "$what"; do
    rounds=$((rounds + 1))
    ((rounds < most_rounds)) || fail "no shot after $what lived to be steered in $rounds rounds"
    xdotool key F3
  done
  echo "after $what: Space launched the ball, no menu opened, the Right arrow steered"
  xdotool key F3
done

xdotool key alt+g
await "the Game menu from Alt+G" menu_open
xdotool key Escape
await "the Game menu to close" menu_closed
echo "Alt+G opens the Game menu"
