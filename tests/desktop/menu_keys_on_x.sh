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

# Looks for the ball the game launched on the screen until it is seen
# (drawn=1) or the game's recording says its shot is over (drawn=0): a shot
# may end before a loaded machine shows it, and is then not judged.
drawn=
look_for_ball() {
  if ball_in_sight; then
    drawn=1
  elif ! in_phase shotInFlight; then
    drawn=0
  else
    return 1
  fi
}

# Prepares the round, does WHAT, then launches with Space: the game must
# handle it, the ball fly and no menu open; then the Right arrow must turn
# the ball clockwise, as the game's recording tells it. Returns 1 when the
# shot ended before the Right arrow came or before the ball was seen.
space_then_right() {
  local what=$1 line before after
  start_round
  "$what"
  press space
  menu_closed || fail "Space after $what opened a menu"
  press Right
  menu_closed || fail "the Right arrow after $what opened a menu"
  # The picture: the ball the game launched is on the screen.
  await "the ball on the screen or its shot's end" look_for_ball
  ((drawn)) || return 1
  await "the keys in the recording" recorded_all space Right
  while read -r line before after; do
    if [[ $line == key_32 ]]; then
      [[ $after == shotInFlight:* ]] || fail "Space after $what left the game in ${after%:*}, not shotInFlight"
    elif [[ $line == key_39 ]]; then
      [[ $before == shotInFlight:* ]] || return 1
      [[ ${after#*:} == "${clockwise[${before#*:}]}" ]] ||
        fail "the Right arrow after $what turned the ball from ${before#*:} to ${after#*:}, not ${clockwise[${before#*:}]}"
    fi
  done < <(key_states "$seen")
}
seen=0
for what in escape_from_menu lone_alt; do
  rounds=0
  until space_then_right "$what"; do
    rounds=$((rounds + 1))
    ((rounds < most_rounds)) || fail "no shot after $what lived to be steered in $rounds rounds"
    seen=$(key_states 0 | wc -l)
    press F3
  done
  echo "after $what: Space launched the ball, no menu opened, the Right arrow steered"
  seen=$(key_states 0 | wc -l)
  press F3
done

xdotool key alt+g
await "the Game menu from Alt+G" menu_open
xdotool key Escape
await "the Game menu to close" menu_closed
echo "Alt+G opens the Game menu"
