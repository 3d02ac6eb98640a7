#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Asked for a scale at which its main window would be larger than the screen,
# the game starts at the largest that fits and says so: the whole frame, the
# field's walls within it, stands on the screen.
# usage: scaled_to_fit_on_x.sh GAME WIDTHxHEIGHT SCALE
set -euo pipefail
export QT_SCALE_FACTOR=$3
. "$(dirname "$0")/desktop_kit.sh" "$2" "$1"
write_scores

open_title
xdotool key space
await "the main window" has_window "$main_title"
main=$(visible_window "$main_title")
await "the main window's frame" frame_known "$main"
read -r x y w h < <(frame_rect "$main")
echo "the main window at QT_SCALE_FACTOR=$3: frame ${w}x$h at $x,$y on a ${screen_width}x$screen_height screen"
((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) || fail "the main window is off the screen"
said=$(cat "$work/game.log")
[[ $said == *"does not fit the screen at the scale asked, so it starts again at QT_SCALE_FACTOR="* ]] ||
  fail "the game did not say it starts again at another scale"
echo "the game said: $(grep -m1 'starts again' "$work/game.log")"
