#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A second start brings the running game to the front as one, on behalf of
# the launcher that started it: with the help viewer and the version window
# open and the keyboard taken by another program since, a second start given
# a launcher's startup id activates the main window, the one the player used
# last, and raises the game's other windows over the other program with it;
# the launcher is told its launch came to a window (its startup id removed),
# and the second copy ends with status 0. A start with no startup id (from
# a terminal) while the player types in another program is refused by a
# window manager that keeps focus from being stolen: the main window alone
# then asks for attention (GNOME Shell shows a notice for each window that
# does), and once the player activates it the others come with it. Under
# openbox, or the window manager ZZP_WINDOW_MANAGER names (desktop_kit.sh).
# usage: second_start_on_x.sh GAME
set -euo pipefail
. "$(dirname "$0")/desktop_kit.sh" 1024x768 "$1"
other_pid= root_pid=
on_exit+=' $other_pid $root_pid'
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
xdotool windowactivate --sync "$main"
await "the main window's focus again" focused "$main"

# The root window's changes, as the server tells them: the launcher hears
# there that its launch came to a window, and a property set there gives
# the server's time. The watcher may take a moment to start listening, and
# what comes before then is lost to it: the test waits until it has logged
# a change.
stdbuf -oL xev -root -event property >"$work/root.log" 2>&1 &
root_pid=$!
root_heard() {
  xprop -root -f ZZP_WATCHED 8s -set ZZP_WATCHED yes
  within 5 grep -q '(ZZP_WATCHED)' "$work/root.log"
}
await "the root window's watcher" root_heard
times_told() { grep -c '(ZZP_NOW), time' "$work/root.log" || true; }
now() { sed -n 's/.*(ZZP_NOW), time \([0-9]*\),.*/\1/p' "$work/root.log" | tail -n 1; }
# The server's time now, once it is told.
tell_time() {
  local told
  told=$(times_told)
  xprop -root -f ZZP_NOW 8s -set ZZP_NOW "$1"
  told_again() { (($(times_told) > told)); }
  await "the server's time" told_again
}

# Another program takes the keyboard, one that asks for it as most do
# (mutter 48 never gives it to xev, which does not), then the launcher's
# click comes.
xmessage -name zzp-other -geometry 600x500+0+0 'another program' >"$work/other.log" 2>&1 &
other_pid=$!
other_window() { xdotool search --onlyvisible --classname '^zzp-other$' 2>/dev/null | sed -n 1p; }
has_other() { [[ -n $(other_window) ]]; }
await "the other program's window" has_other
other=$(other_window)
# A manager may have given it the keyboard as it mapped it, before it takes
# the request to activate it, which stamps the player's last use with the
# time it is taken. It takes requests in the order they come: once it has
# moved the window as asked after the activation, it has taken that too,
# and the server's time read then follows the player's last use. (Each wait
# is bounded below: --sync would wait without one.)
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
other_active() { (($(active_window) == other)); }
# usage: give_other_the_keyboard PLACE   (a corner it is not at yet)
give_other_the_keyboard() {
  local corner
  xdotool windowactivate "$other"
  corner=$(client_corner "$other")
  xdotool windowmove "$other" "$1" "$1"
  moved() { [[ $(client_corner "$other") != "$corner" ]]; }
  await "the manager to move the other program" moved
  await "the other program to take the keyboard" other_active
}
give_other_the_keyboard 10
tell_time now
clicked=$(($(now) + 1))

# Client windows from the bottom of the stack to its top, in decimal.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | tr ' ' '\n' | while read -r id; do
    [[ -n $id ]] && echo $((id))
  done
}
place_in_stack() { stacking | grep -nx "$1" | cut -d: -f1; }
above_other() { (($(place_in_stack "$1") > $(place_in_stack "$other"))); }
main_active() { (($(active_window) == main)) && focused "$main"; }

startup_ended() { grep -q '_NET_STARTUP_INFO_BEGIN' "$work/root.log"; }
status=0
DESKTOP_STARTUP_ID="zzp-test-$$_TIME$clicked" timeout 60 "$1" >"$work/second.log" 2>&1 || status=$?
((status == 0)) || { cat "$work/second.log"; fail "the second copy ended with status $status, not 0"; }
await "the main window to be active" main_active
if [[ -n ${on_wayland[$window_manager]:-} ]] && compositor_lists_windows; then
  main_listed() { compositor_has 'Zing!Zing!Pom' true false; }
  await "$window_manager to list the main window active" main_listed
fi
for window in main viewer title; do
  await "the $window window over the other program" above_other "${!window}"
done
await "the end of the launch's startup" startup_ended
own_child "$game_pid" || fail "the first copy did not go on running"
echo "a second start under $window_manager activated the main window and raised the help viewer and the version window with it"

# The other program takes the keyboard again, and the player types there:
# it names the server's time then its last use, later than anything the
# game has seen. A copy started with no startup id then asks the running one
# to come forward on its own behalf.
give_other_the_keyboard 20
tell_time typed
xprop -id "$other" -f _NET_WM_USER_TIME 32c -set _NET_WM_USER_TIME "$(now)"
asks_attention() { [[ $(xprop -id "$1" _NET_WM_STATE) == *_NET_WM_STATE_DEMANDS_ATTENTION* ]]; }
answered() { main_active || asks_attention "$main"; }
status=0
env -u DESKTOP_STARTUP_ID timeout 60 "$1" >"$work/second.log" 2>&1 || status=$?
((status == 0)) || { cat "$work/second.log"; fail "the third copy ended with status $status, not 0"; }
await "the main window to be active or to ask for attention" answered
if ! main_active; then
  echo "$window_manager refused to activate the main window for a start with no startup id"
  # The player answers the one request, as a pager or a notice activates.
  xdotool windowactivate --sync "$main"
  await "the main window to be active once the player activated it" main_active
fi
for window in viewer title; do
  ! asks_attention "${!window}" || fail "the $window window asks for attention too"
  await "the $window window over the other program" above_other "${!window}"
done
echo "a start with no startup id: the help viewer and the version window came with the main window, none of them asking for attention"
