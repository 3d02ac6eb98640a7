#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The windows stand where they should under a window manager (openbox, or
# the one ZZP_WINDOW_MANAGER names, see desktop_kit.sh): the main
# window's whole frame centred on the screen once the manager tells it, left
# in place by F3 and Clear, the entry window centred too, no frame above or
# left of the screen, the title window off taskbars and pagers, and every
# window with an icon.
# usage: window_places_on_x.sh GAME [WIDTHxHEIGHT]
set -euo pipefail
. "$(dirname "$0")/desktop_kit.sh" "${2:-1024x768}" "$1"

# Row 3 of the table holds -1, so that even a lost game's 0 enters it.
write_scores '0,"",0,"",0,"",-1,"",1'

# Each tool's output is read whole before it is searched (see desktop_kit.sh).
has_icon() {
  local said
  said=$(xprop -id "$1" _NET_WM_ICON) && [[ $said == *'Icon ('* ]]
}
net_wm_state() { xprop -id "$1" _NET_WM_STATE; }

open_title
# The panel is in no taskbar or switcher and has no icon of its own until the
# main window gives every window the game's: openbox gives it one of its own
# meanwhile, the desktops' managers none.
if [[ $window_manager == openbox ]]; then
  has_icon "$title" || fail "the title window has no icon"
  echo "title window: icon"
fi
states=$(net_wm_state "$title")
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
  [[ $states == *"$state"* ]] || fail "the title window lacks $state: $states"
done
echo "title window: skip-taskbar, skip-pager"
if [[ -n ${on_wayland[$window_manager]:-} ]] && compositor_lists_windows; then
  title_listed() { compositor_has Form2 true true; }
  await "$window_manager to list the title window active and out of the taskbar" title_listed
  echo "title window: active and out of the taskbar, by $window_manager's own list"
fi

start_game
has_icon "$main" || fail "the main window has no icon"

# Centred within a pixel where the screen is large enough; otherwise the
# frame keeps to the screen's top or left edge. A window manager that tells
# a window's frame only as it takes the window on (KWin) sees the window
# placed again then: its place is waited for.
in_place() {
  local x y w h cx cy
  read -r x y w h < <(frame_rect "$1")
  read -r cx cy < <(off_centre "$1")
  ((w > screen_width || (cx >= -2 && cx <= 2))) && ((h > screen_height || (cy >= -2 && cy <= 2))) &&
    ((x >= 0 && y >= 0))
}
placed_right() {
  local name=$1 window=$2 x y w h cx cy
  within 60 in_place "$window" || true
  read -r x y w h < <(frame_rect "$window")
  read -r cx cy < <(off_centre "$window")
  echo "$name: frame ${w}x$h at $x,$y on a ${screen_width}x$screen_height screen, $cx,$cy half pixels off centre"
  if ((w <= screen_width)); then ((cx >= -2 && cx <= 2)) || fail "$name is not centred across"; fi
  if ((h <= screen_height)); then ((cy >= -2 && cy <= 2)) || fail "$name is not centred down"; fi
  ((x >= 0 && y >= 0)) || fail "$name has its frame off the screen's top or left"
}
placed_right "the main window" "$main"
first=$(frame_rect "$main")

shot=$work/main.png
prompt_shown() {
  import -window "$main" -crop "355x29+108+$field_top" +repage "$shot" 2>/dev/null
  local colours
  colours=$(convert "$shot" -format %c histogram:info:) && [[ $colours == *'#FFFFFF'* ]]
}
prompt_hidden() { ! prompt_shown; }
# Each key waited for by the game's key log, so that a key lost on its way
# is told apart from a prompt not yet drawn.
press F2
await "the start prompt to go" prompt_hidden
press F3
await "the start prompt after F3" prompt_shown
[[ $(frame_rect "$main") == "$first" ]] || fail "F3 moved the main window from $first to $(frame_rect "$main")"
menu_open() { (($(xdotool search --onlyvisible --classname '^zingzingpom$' 2>/dev/null | wc -l) > 1)); }
menu_closed() { ! menu_open; }
xdotool key alt+g
await "the Game menu" menu_open
xdotool key Down Return   # the second item, Clear
await "the Game menu to close" menu_closed
await "Clear to hide the start prompt" prompt_hidden
[[ $(frame_rect "$main") == "$first" ]] || fail "Clear moved the main window from $first to $(frame_rect "$main")"
echo "the main window stays where it is through F3 and Clear"

# A lost game: the ball flies into an obstacle unsteered, within a second
# as every layout blocks the diagonals from the corners. A shot that hits the
# right ball wins its round instead, and the next round is played. How the
# round ended is the game's word, by its recording, however long a busy
# machine takes to show it.
entry_title='^Zing!Zing!Pom 高得点者登録$'
shot_over() {
  replay
  [[ $(tail -n 1 "$work/replay/states") != @(countdown|shotInFlight):* ]]
}
for round in $(seq 8); do
  launch
  await "the shot's end" shot_over
  [[ $(tail -n 1 "$work/replay/states") == @(gameOver|entryWindowOpen):* ]] && break
  ((round < 8)) || fail "no game was lost in $round rounds"
done
await "the entry window" has_window "$entry_title"
entry=$(visible_window "$entry_title")
await "the entry window's frame" frame_known "$entry"
placed_right "the entry window" "$entry"
has_icon "$entry" || fail "the entry window has no icon"

xdotool windowactivate --sync "$main" key F1
help_title='^Zing!Zing!Pom ヘルプ$'
await "the help viewer" has_window "$help_title"
has_icon "$(visible_window "$help_title")" || fail "the help viewer has no icon"
echo "main window, entry window and help viewer: icons"

# The help viewer stands beside the main window, level with its top, and
# wholly on the screen; over it only where the screen has no room beside it.
viewer=$(visible_window "$help_title")
await "the help viewer's frame" frame_known "$viewer"
level_or_low() {
  read -r vx vy vw vh < <(frame_rect "$viewer")
  read -r mx my mw mh < <(frame_rect "$main")
  ((my + vh > screen_height || vy == my))
}
within 60 level_or_low || true
read -r vx vy vw vh < <(frame_rect "$viewer")
read -r mx my mw mh < <(frame_rect "$main")
echo "the help viewer: frame ${vw}x$vh at $vx,$vy, the main window's ${mw}x$mh at $mx,$my"
((vx >= 0 && vy >= 0 && vx + vw <= screen_width && vy + vh <= screen_height)) || fail "the help viewer is off the screen"
((my + vh > screen_height || vy == my)) || fail "the help viewer is not level with the main window"
if ((mx + mw + 8 + vw <= screen_width || mx - 8 - vw >= 0)); then
  ((vx >= mx + mw || vx + vw <= mx)) || fail "the help viewer stands over the main window"
fi
