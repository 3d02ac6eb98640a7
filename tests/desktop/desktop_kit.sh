# SPDX-License-Identifier: MIT
# Sourced by the desktop tests: the game on an X server of its own as a player
# has it, with key auto-repeat on and a window manager, and what the tests
# need to play it and read the screen.
# usage: . desktop_kit.sh WIDTHxHEIGHT GAME   (then start_game)
# (repeat_rate="DELAY_MS PER_SECOND" beforehand sets the key repeat;
# FAIL_SHOT=FILE.png in the environment keeps the screen of a failure;
# ZZP_SCREEN_WATCH names the build's zzp_screen_watch, ZZP_SCRIPT_DRIVER its
# zingzingpom-script; ZZP_WINDOW_MANAGER names the window manager, openbox
# unless it is kwin_x11 or mutter, KDE Plasma's and GNOME's on X11, or
# kwin_wayland or gnome-shell, their Wayland compositors, each with the
# Xwayland it starts as the X server: xwayland_desktop.sh)
window_manager=${ZZP_WINDOW_MANAGER:-openbox}
declare -A manager_command needs_bus on_wayland
manager_command=(
  [openbox]=openbox
  # No compositing: it changes nothing the tests judge and costs a busy
  # machine most of kwin's time.
  [kwin_x11]='env KWIN_COMPOSE=N kwin_x11'
  [mutter]='mutter --x11 --replace'
  [kwin_wayland]=start_kwin_wayland
  [gnome-shell]=start_gnome_shell
)
on_wayland=([kwin_wayland]=1 [gnome-shell]=1)
# mutter 48 draws the frames in a helper of its own, which draws none
# without a session bus: the two get one of their own, which goes with the
# test. The compositors answer the test on theirs.
needs_bus=([mutter]=1 [kwin_wayland]=1 [gnome-shell]=1)
[[ -n ${manager_command[$window_manager]:-} ]] || { echo "unknown window manager $window_manager"; exit 1; }
# The tests run under openbox wherever they run; the desktops' own window
# managers only where they are installed.
if [[ $window_manager != openbox ]] && ! command -v "$window_manager" >/dev/null; then
  echo "SKIP: $window_manager is not installed"
  exit 77
fi
x_server=Xvfb
[[ -n ${on_wayland[$window_manager]:-} ]] && x_server=Xwayland
for tool in "$x_server" "$window_manager" xdotool xev xmessage xprop xwininfo xset import convert jq perl "${ZZP_SCREEN_WATCH:?}" \
  "${ZZP_SCRIPT_DRIVER:?}"; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
game=$2
game_pid= wm_pid= xev_pid= watch_pid= bus_pid= system_bus_pid=
on_exit='kill_own $game_pid $xev_pid $wm_pid $watch_pid $bus_pid $system_bus_pid'
if [[ -n ${on_wayland[$window_manager]:-} ]]; then
  . "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-desktop.sh" none
  . "$(dirname "${BASH_SOURCE[0]}")/xwayland_desktop.sh"
else
  . "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-desktop.sh" "$1"
fi
. "$(dirname "${BASH_SOURCE[0]}")/polling.sh"
screen_width=${1%x*} screen_height=${1#*x}

# A failure shows what the game and the window manager said, and keeps the
# screen when asked.
fail() {
  echo "FAIL: $*"
  [[ -s $work/game.log ]] && tail -n 30 "$work/game.log"
  [[ -s $work/window-manager.log ]] && { echo "$window_manager said:"; tail -n 15 "$work/window-manager.log"; }
  [[ -n ${FAIL_SHOT:-} ]] && import -window root "$FAIL_SHOT"
  exit 1
}
# A command of the test itself that fails ends it (set -e): say which.
trap 'echo "FAIL: line $LINENO of the test: \"$BASH_COMMAND\" ended with status $?"' ERR
# Waits for a condition, or fails the test.
await() {
  local what=$1; shift
  within 60 "$@" || fail "timed out waiting for $what"
}

# Starts a bus of the test's own named NAME; sets ${NAME}_pid and $NAME to
# its pid and address.
start_bus() {
  local address
  mkfifo "$work/$1"
  dbus-daemon --session --nofork --print-address=3 3>"$work/$1" >"$work/$1.log" 2>&1 &
  printf -v "$1_pid" %s $!
  read -r -t 30 address <"$work/$1" || { cat "$work/$1.log"; fail "the $1 did not start"; }
  printf -v "$1" %s "$address"
}
manager_bus=$DBUS_SESSION_BUS_ADDRESS
if [[ -n ${needs_bus[$window_manager]:-} ]]; then
  start_bus bus
  manager_bus=$bus
fi
[[ $window_manager == gnome-shell ]] && start_bus system_bus
DBUS_SESSION_BUS_ADDRESS=$manager_bus ${manager_command[$window_manager]} >"$work/window-manager.log" 2>&1 &
wm_pid=$!
# A tool's output is read whole before it is searched: a search that stops at
# its first match would end the tool with SIGPIPE, a failure under pipefail.
wm_ready() {
  local said
  said=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $said == *'window id'* ]]
}
# It takes a moment on a busy machine. One that ends before it manages the
# screen cannot run here, and the test is skipped with what it said; one
# that runs and never manages it fails the test.
wm_gone() { ! own_child "$wm_pid" || [[ $(ps -o stat= -p "$wm_pid") == Z* ]]; }
wm_up() { wm_ready || wm_gone; }
# A compositor first says where its displays are, and the game is given them
# as a player's Wayland session has them.
if [[ -n ${on_wayland[$window_manager]:-} ]]; then
  told="${window_manager//-/_}_told"
  wm_told() { "$told" || wm_gone; }
  within 90 wm_told || { cat "$work/window-manager.log"; fail "timed out waiting for $window_manager's displays"; }
  if ! "$told"; then
    tail -n 20 "$work/window-manager.log"
    echo "SKIP: $window_manager ended as it started"
    exit 77
  fi
  export WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_SESSION_TYPE=wayland
  # It writes to the home as it ends, which goes only after it; one that
  # does not end when asked is ended.
  on_exit+='; within 30 wm_gone || kill_own -KILL $wm_pid; wait $wm_pid 2>/dev/null || true'
fi
within 90 wm_up || { cat "$work/window-manager.log"; fail "timed out waiting for $window_manager"; }
if ! wm_ready; then
  tail -n 20 "$work/window-manager.log"
  echo "SKIP: $window_manager ended as it started"
  exit 77
fi
[[ -n ${on_wayland[$window_manager]:-} ]] && "${window_manager//-/_}_settle"
# A held key repeats after 660 ms, 25 times a second, as on a common desktop,
# unless the test asks for another delay and rate. (Set once the window
# manager runs, which sets the keyboard up its own way as it starts.)
xset r on
xset r rate ${repeat_rate:-660 25}

# A table no total beats, or SCORES if given, and sound off.
write_scores() {
  mkdir -p "$XDG_DATA_HOME/zingzingpom"
  printf '%s\r\n' "${1:-30000,\"\",30000,\"\",30000,\"\",30000,\"\",1}" >"$XDG_DATA_HOME/zingzingpom/zpom.ini"
}

# One of the game's own: mutter 48's frames are windows of a helper of its
# own that carry the title of the window they frame.
visible_window() {
  local id class
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    class=$(xprop -id "$id" WM_CLASS 2>/dev/null) || continue
    [[ $class == *'"zingzingpom"'* ]] && { echo "$id"; break; }
  done
  return 0
}
has_window() { [[ -n $(visible_window "$1") ]]; }
main_title='^Zing!Zing!Pom$'

# Starts the game, its log naming every key it handles; sets $title.
open_title() {
  QT_LOGGING_RULES='zingzingpom.keys.debug=true' "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  # A sanitized build on a busy machine may take long to come up.
  within 90 has_window '^Form2$' || fail "timed out waiting for the title window"
  title=$(visible_window '^Form2$')
  # Keys go to the window with the focus, which a manager gives it only once
  # it has taken it on.
  await "the title window's focus" focused "$title"
}
# Starts the game and closes its title window with a key; sets $main.
start_game() {
  [[ -n $game_pid ]] || open_title
  xdotool key space
  await "the main window" has_window "$main_title"
  main=$(visible_window "$main_title")
  await "the main window's frame" frame_known "$main"
  await "the main window's focus" focused "$main"
  menu_height=$(($(client_size "$main" | cut -d' ' -f2) - 451))
  field_top=$((menu_height + 52))
  start_watch
}

# One program looks at the main window for the test (screen_watch.cpp),
# through two pipes that every subshell of the test shares.
start_watch() {
  mkfifo "$work/watch.in" "$work/watch.out"
  "$ZZP_SCREEN_WATCH" "$main" "$field_top" <"$work/watch.in" >"$work/watch.out" &
  watch_pid=$!
  exec {to_watch}>"$work/watch.in" {from_watch}<"$work/watch.out"
}
# Asks the watcher and prints its answer.
ask_watch() {
  local answer
  echo "$*" >&"$to_watch"
  read -r answer <&"$from_watch" || fail "the screen watcher has ended"
  echo "$answer"
}

focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# A decorated window's frame, once the manager has written it: mutter 48
# writes none at all (0, 0, 0, 0) before it shows the window.
frame_known() {
  local said
  said=$(xprop -id "$1" _NET_FRAME_EXTENTS) && [[ $said == *=* && $said != *'= 0, 0, 0, 0' ]]
}
# left right top bottom
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
client_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'; }
client_corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }
# The frame's left, top, width and height on the screen.
frame_rect() {
  local l r t b x y w h
  read -r l r t b < <(frame_extents "$1")
  read -r x y < <(client_corner "$1")
  read -r w h < <(client_size "$1")
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# How far the frame stands from the middle of the screen, doubled so that it
# stays whole: "DX DY" in half pixels.
off_centre() {
  local x y w h
  read -r x y w h < <(frame_rect "$1")
  echo $((2 * x + w - screen_width)) $((2 * y + h - screen_height))
}

# The player's ball, the only magenta (and dark magenta) on the field:
# "LEFT TOP" in field pixels, also while a wall cuts it off, or nothing while
# something on the field hides part of it.
ball_place() { placed $(ask_watch ball); }
# The watcher's box of the ball, W H X Y, as LEFT TOP.
placed() {
  local w=$1 h=${2:-} x=${3:-} y=${4:-}
  [[ $w != none ]] || return 0
  ((w < 32 && x == 0)) && x=$((w - 32)) w=32
  ((w < 32 && x + w == 579)) && w=32
  ((h < 32 && y == 0)) && y=$((h - 32)) h=32
  ((h < 32 && y + h == 397)) && h=32
  # (Never a failing status: it runs under set -e in process substitutions.)
  if ((w == 32 && h == 32)); then echo "$x $y"; fi
}
ball_in_sight() { [[ -n $(ball_place) ]]; }
# F2, then the countdown, as the game's recording tells it.
start_round() {
  press F2
  await "the countdown" in_phase countdown
}
# A round started, then Space, handled by the game.
launch() {
  start_round
  press space
}

# How many releases of KEY the game has handled, by its log, which names
# each key by its virtual key code: the log is written as the game handles
# the key, its recording a fraction of a second later.
declare -A virtual_key=([space]=32 [Left]=37 [Up]=38 [Right]=39 [Down]=40 [F2]=113 [F3]=114)
handled_ups() { grep -c "^zingzingpom.keys: key up ${virtual_key[$1]}\$" "$work/game.log" || true; }
released_since() { (($(handled_ups "$1") > $2)); }
# Types KEY and waits until the game has handled its release.
press() {
  local ups
  ups=$(handled_ups "$1")
  xdotool key "$1"
  await "the game to handle $1" released_since "$1" "$ups"
}

# What the game did, as it tells it itself: its recording (docs/scripting.md)
# holds every input it handled, in order, with its draws, and the script
# driver replays it by the same rules. A test reads there where the game
# stands around each key, never from a screen a loaded machine shows late.
recording() {
  local runs=("$HOME"/.local/state/zingzingpom/run-*.script)
  echo "${runs[0]}"
}
# The recording's whole lines, into FILE: the game may be writing its last.
copy_recording() { perl -0777 -pe 's/[^\n]*\z//' "$(recording)" >"$1"; }
# Whether it holds every release of each KEY the game has handled.
recorded_all() {
  local key
  copy_recording "$work/recorded"
  for key; do
    (($(grep -cx "keyup ${virtual_key[$key]}" "$work/recorded") == $(handled_ups "$key"))) || return 1
  done
}
# Replays the recording so far with the game's state (its dumps, and as
# PHASE:HEADING, the player's ball's shotDir, its states) before and after
# each key line from the FIRST on (counting from 0; none unless given) and
# at its end: a dump costs more than the play it shows.
replay() {
  local replay=$work/replay
  mkdir -p "$replay"
  copy_recording "$replay/recording"
  # The recording's own dumps left out.
  awk -v first="${1:--1}" '/^key(up)? / && first >= 0 && keys++ >= first { print "dump"; print; print "dump"; next }
    $0 != "dump" { print } END { print "dump" }' "$replay/recording" >"$replay/script"
  (cd "$replay" && "$ZZP_SCRIPT_DRIVER" script) >"$replay/dumps"
  jq -r '"\(.phase):\(.shotDir)"' "$replay/dumps" >"$replay/states"
}
# Each key line of the recording from the FIRST on as "LINE BEFORE AFTER",
# the line's space an underscore.
key_states() {
  replay "$1"
  paste -d' ' <(grep -E '^key(up)? ' "$work/replay/recording" | tail -n +$(($1 + 1)) | tr ' ' _) \
    <(sed -n '1~2p' "$work/replay/states" | sed '$d') <(sed -n '2~2p' "$work/replay/states")
}
# The player's ball's heading after a quarter turn, by its heading before
# (core/direction.h: 0 up-left, 1 up-right, 2 down-left, 3 down-right).
clockwise=(1 3 0 2) anticlockwise=(2 0 3 1)
# Where the game stands by its recording.
in_phase() {
  replay
  [[ $(tail -n 1 "$work/replay/states") == "$1":* ]]
}

# Watches the main window's key events as an X client of its own, which sees
# every repeat the server sends. The test reads the watcher's log as it
# grows, in this shell, so that it learns of a press within milliseconds
# however busy the machine: counting with a program started every poll let a
# hold run on for a tenth of a second or more past its last repeat.
watch_keys() {
  local xev_log=$work/xev.log
  : >"$xev_log"
  stdbuf -oL xev -id "$main" -event keyboard >"$xev_log" 2>&1 &
  xev_pid=$!
  exec {xev_in}<"$xev_log"
  # A pipe no one writes to: a read from it with a timeout is a nap that
  # starts no program.
  mkfifo "$work/nap"
  exec {nap}<>"$work/nap"
  # Shift does nothing in the game; once the watcher sees it, it sees all.
  for _ in $(seq 100); do
    xdotool key shift
    await_presses Shift_L 1 50 && return
  done
  fail "the key watcher sees no key"
}
declare -A presses=()
key_log_rest= key_log_in_press=0
# Reads what the watcher has logged since the last read: each KeyPress event
# counts one press of the keysym its next keysym line names.
read_key_log() {
  local line
  while IFS= read -r line <&"$xev_in" || { key_log_rest+=$line; false; }; do
    line=$key_log_rest$line key_log_rest=
    if [[ $line == KeyPress* ]]; then
      key_log_in_press=1
    elif ((key_log_in_press)) && [[ $line =~ keysym\ 0x[0-9a-f]+,\ ([^\)]+)\) ]]; then
      presses[${BASH_REMATCH[1]}]=$((${presses[${BASH_REMATCH[1]}]:-0} + 1))
      key_log_in_press=0
    fi
  done
}
# How many presses of KEYSYM the server has sent to the main window so far;
# sets $pressed (a subshell would lose what it read).
count_presses() {
  read_key_log
  pressed=${presses[$1]:-0}
}
# Waits until the server has sent COUNT presses of KEYSYM in all, for at
# most MILLISECONDS (20 seconds unless given); fails quietly when it runs out.
await_presses() {
  local key=$1 count=$2 until=$(($(microseconds) + ${3:-20000} * 1000))
  while count_presses "$key"; ((pressed < count)); do
    (($(microseconds) < until)) || return 1
    read -r -t 0.002 -u "$nap" _ || true
  done
}
