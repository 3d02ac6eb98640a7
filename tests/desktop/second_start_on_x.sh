#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A second start brings every open window of the running game to the front,
# not the main window alone: with the help viewer and the version window
# open behind the main window, both come up over it, and the second copy
# ends with status 0.
# usage: second_start_on_x.sh GAME
set -euo pipefail
. "$(dirname "$0")/desktop_kit.sh" 1024x768 "$1"
write_scores
start_game

help_title='^Zing!Zing!Pom ヘルプ$'
xdotool key F1
await "the help viewer" has_window "$help_title"
viewer=$(visible_window "$help_title")
xdotool windowactivate --sync "$main"
xdotool key alt+h a
await "the version window" has_window '^Form2$'
title=$(visible_window '^Form2$')

# Client windows from the bottom of the stack to its top, in decimal.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | tr ' ' '\n' | while read -r id; do
    [[ -n $id ]] && echo $((id))
  done
}
place_in_stack() { stacking | grep -nx "$1" | cut -d: -f1; }
above_main() { (($(place_in_stack "$1") > $(place_in_stack "$main"))); }
below_main() { ! above_main "$1"; }

xdotool windowactivate --sync "$main"
await "the main window over the help viewer" below_main "$viewer"
await "the main window over the version window" below_main "$title"

status=0
timeout 60 "$1" >"$work/second.log" 2>&1 || status=$?
((status == 0)) || { cat "$work/second.log"; fail "the second copy ended with status $status, not 0"; }
await "the help viewer over the main window" above_main "$viewer"
await "the version window over the main window" above_main "$title"
own_child "$game_pid" || fail "the first copy did not go on running"
echo "a second start brought the help viewer and the version window up with the main window"
