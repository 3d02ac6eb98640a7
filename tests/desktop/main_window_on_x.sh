#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game under a real X server of its own: the title window comes up, a key
# closes it, and the main window shows the black field at its place and size
# with the window's background around it and the start prompt's white text.
# usage: main_window_on_x.sh GAME
set -euo pipefail
game=$1
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
game_pid=
on_exit='kill_own $game_pid'
. "$(dirname "$0")/../../tools/private-desktop.sh" 1024x768

. "$(dirname "$0")/polling.sh"

fail() { echo "FAIL: $*"; exit 1; }
await() {
  local what=$1; shift
  within 60 "$@" || fail "timed out waiting for $what"
}

"$game" &
game_pid=$!
await "the title window" xdotool search --onlyvisible --name '^Form2$' >/dev/null
xdotool key space
await "the main window" xdotool search --onlyvisible --name '^Zing!Zing!Pom$' >/dev/null
window=$(xdotool search --onlyvisible --name '^Zing!Zing!Pom$' | sed -n 1p)

# Pixels are read from a capture of the main window. Its client area ends in
# the 583 x 451 area below the menu bar.
shot=$work/main.png
pixel() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
capture() { import -window "$window" "$shot" 2>/dev/null; }
height() { convert "$shot" -format '%h' info:; }
# A window the game has not painted yet is black all over on this server:
# the field black is not enough, the band above it must have a colour too.
painted() {
  local h
  capture && h=$(height) &&
    [[ $(pixel 300 $((h - 200))) == "0,0,0" && $(pixel 1 $((h - 451 + 5))) != "0,0,0" ]]
}
await "the window to be painted" painted

h=$(height)
w=$(convert "$shot" -format '%w' info:)
[[ $w -eq 583 ]] || fail "the window is $w pixels wide, not 583"
top=$((h - 451))          # the top of the area below the menu bar
field_top=$((top + 52))   # the field at 30, 780 twips: 2, 52 pixels
check() {
  local got; got=$(pixel "$1" "$2")
  [[ $got == "$3" ]] || fail "$4: pixel ($1, $2) is $got, not $3"
}
background="192,64,0"
check 1 $((top + 5)) "$background" "the score band's background"
check 1 $((field_top + 100)) "$background" "the margin left of the field"
check 2 $((field_top + 100)) "0,0,0" "the field's left column"
check 580 $((field_top + 100)) "0,0,0" "the field's right column"
check 581 $((field_top + 100)) "$background" "the margin right of the field"
check 300 $((field_top + 396)) "0,0,0" "the field's bottom row"
check 300 $((field_top + 397)) "$background" "the margin below the field"
check 300 $((field_top - 1)) "$background" "the band above the field"

# The start prompt: at 1590, 0 twips in the field, 5325 x 435, white on black.
colours=$(convert "$shot" -crop 355x29+108+"$field_top" +repage -format %c histogram:info:)
grep -q '#FFFFFF' <<<"$colours" || fail "no white text in the start prompt"
grep -q '#000000' <<<"$colours" || fail "no black behind the start prompt"
echo "main window as designed"
