#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Natively on Wayland, when asked for: every window (title, main, version,
# help viewer, entry) shows with its caption, each key typed is handed to the
# game once, down and up, a key typed into an open menu is not handed to it
# at all, and a held arrow goes down once and up once with only the
# compositor's repeats between, the sequence that turns the ball once
# (judged on X by the held-arrow test); closing the main window ends the
# game cleanly.
# usage: native_wayland.sh GAME
set -euo pipefail
. "$(dirname "$0")/wayland_kit.sh" "$1"
# Virtual key codes, as the game logs them.
shift_key=16 right_arrow=39

# Row 3 of the table holds -1, so that even a lost game's 0 enters it.
mkdir -p "$XDG_DATA_HOME/zingzingpom"
printf '%s\r\n' '0,"",0,"",0,"",-1,"",1' >"$XDG_DATA_HOME/zingzingpom/zpom.ini"
start_sway
open_game QT_QPA_PLATFORM=wayland
await "the title window" has_view 'xdg_shell true Form2'
wtype -k space
await "the main window" has_view 'xdg_shell true Zing!Zing!Pom'
# The game hears the keyboard once it is handed a key it ignores. Each wtype
# brings the game a keymap of its own to load, which a game slowed by a busy
# machine and the sanitizers takes seconds over: typed again too soon, the
# keymaps pile up and no key is ever handed on.
heard_shift() {
  wtype -k Shift_L
  within 10 at_least downs_of $shift_key 1
}
await "the game to hear the keyboard" heard_shift
echo "title window and main window: native, with their captions; keys reach the game"

# Each key typed once reaches the game once, down and up.
for key in F2:113 space:32 Left:37 Up:38 F3:114; do
  name=${key%:*} code=${key#*:}
  downs=$(downs_of "$code") ups=$(ups_of "$code")
  wtype -k "$name"
  await "the release of $name" at_least ups_of "$code" $((ups + 1))
  [[ $(downs_of "$code") == $((downs + 1)) && $(ups_of "$code") == $((ups + 1)) ]] ||
    fail "$name typed once reached the game $(($(downs_of "$code") - downs)) times down, $(($(ups_of "$code") - ups)) up"
done
echo "each key typed once reaches the game once"

# The arrow is held until the game has been handed 20 presses of it; the
# typist then reads the end of its input and lets go.
downs=$(downs_of $right_arrow) ups=$(ups_of $right_arrow) repeats=$(repeats_of $right_arrow)
mkfifo "$work/hold"
wtype -P Right - -p Right <"$work/hold" &
hold_pid=$!
exec 8>"$work/hold"
await "the held arrow's repeats" at_least downs_of $right_arrow $((downs + 20))
exec 8>&-
wait $hold_pid
await "the held arrow's release" at_least ups_of $right_arrow $((ups + 1))
last=$(grep "^zingzingpom.keys: key .* $right_arrow\( repeat\)\?$" "$work/game.log" | tail -n1)
held=$(($(downs_of $right_arrow) - downs)) repeats=$(($(repeats_of $right_arrow) - repeats))
if ((repeats != held - 1 || $(ups_of $right_arrow) != ups + 1)) || [[ $last != *"key up $right_arrow" ]]; then
  fail "a held arrow reached the game as $held presses ($repeats repeats) and $(($(ups_of $right_arrow) - ups)) releases, the last \"$last\""
fi
echo "a held arrow: one press, $repeats repeats, one release"

# A key typed into an open menu is the menu's alone, as on X, where the menu
# has a window of its own: the version window opens and the game is not
# handed the access key.
# (Alt+H and A come from one typist: sway switching between the keyboards of
# two could hand on H without its Alt. Should the game still be handed H
# itself, Alt+H is typed again. Alt goes as the keyboard's modifier state,
# -M alt: wtype's own keymap gives a pressed Alt_L key no modifier, so after
# "wtype -P Alt_L -k h" sway reports no Alt held and no program, the game or
# any other, sees more than Alt and a plain H.)
h_key=72 a_key=65
version_or_lone_h() { has_view 'xdg_shell true Form2' || (($(downs_of $h_key) > h_downs)); }
for try in $(seq 5); do
  h_downs=$(downs_of $h_key) a_downs=$(downs_of $a_key)
  wtype -M alt -k h -m alt -k a
  await "the version window" version_or_lone_h
  has_view 'xdg_shell true Form2' && break
  ((try < 5)) || fail "Alt+H reached the game as H alone $try times"
done
(($(downs_of $a_key) == a_downs)) || fail "the game was handed the menu's access key A"
wtype -k space
await "the main window after the version window" has_view 'xdg_shell true Zing!Zing!Pom'
echo "the version window: native, with its caption; a key typed into a menu is the menu's"

wtype -k F1
await "the help viewer" has_view 'xdg_shell [a-z]* Zing!Zing!Pom ヘルプ'
swaymsg -q '[title="^Zing!Zing!Pom ヘルプ$"] kill'
await "the help viewer to close" eval '! has_view ".* Zing!Zing!Pom ヘルプ"'
await "the main window after the help viewer" has_view 'xdg_shell true Zing!Zing!Pom'
echo "the help viewer: native, with its caption"

# A lost game: Space, once the countdown runs, sends the ball unsteered into
# an obstacle within a second, as every layout blocks the diagonals from
# the corners; a shot that wins its round instead is followed by the next.
entry='xdg_shell true Zing!Zing!Pom 高得点者登録'
launched_and_lost() {
  wtype -k space
  within 5 has_view "$entry"
}
for round in $(seq 8); do
  wtype -k F2
  within 30 launched_and_lost && break
  ((round < 8)) || fail "no game was lost in $round rounds"
done
wtype -k Tab -k space   # to its button, and press it
await "the entry window to close" eval '! has_view "$entry"'
echo "the entry window: native, with its caption"

swaymsg -q '[title="^Zing!Zing!Pom$"] kill'
game_status || fail "the game ended with status $? when its main window was closed"
# Keymap format 0 is the protocol's "no keymap", which sway 1.10 sends while
# a keyboard that has just joined the seat (each wtype's) has none yet, and
# Qt 6.8 calls unknown: no fault. Any other line naming Wayland is one.
! grep -v '^qt\.qpa\.wayland: unknown keymap format: 0$' "$work/game.log" | grep -i 'wayland\|wl_' ||
  fail "the game's log names a Wayland fault"
echo "closing the main window ends the game cleanly"
