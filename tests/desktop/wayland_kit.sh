# SPDX-License-Identifier: MIT
# Sourced by the Wayland tests: a headless sway of the test's own with
# Xwayland, an empty home, no sound server and no session bus; wtype types
# into it and swaymsg reads its windows. The game's log names every key it
# is handed (on Wayland its repeats are made in the program itself).
# usage: . wayland_kit.sh GAME   (then start_sway, open_game ENV...)
# Without its tools (tools/install-deps.sh --test installs them) the test is
# skipped: status 77.
for tool in sway swaymsg wtype Xwayland xhost jq; do
  command -v "$tool" >/dev/null || { echo "skipped: missing $tool"; exit 77; }
done
game=$1
work=$(mktemp -d)
game_pid= sway_pid= keyboard_pid=
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/own-children.sh"
. "$(dirname "${BASH_SOURCE[0]}")/polling.sh"
trap 'kill_own $game_pid $keyboard_pid $sway_pid; rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/no-sound-server DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

fail() {
  echo "FAIL: $*"
  sway_ended
  [[ -s $work/game.log ]] && tail -n 30 "$work/game.log"
  exit 1
}
# A compositor that ended under the test is told apart from a game that
# went wrong, with sway's own last words.
sway_ended() {
  local status=0
  [[ -n $sway_pid ]] && ! own_child "$sway_pid" || return 0
  wait "$sway_pid" 2>/dev/null || status=$?
  echo "sway itself ended under the test, with status $status; its log:"
  tail -n 20 "$work/sway.log"
}
await() {
  local what=$1; shift
  within 60 "$@" || fail "timed out waiting for $what"
}

# Starts sway (start_sway) and reads what it names; true when it runs with
# Xwayland. Xwayland takes its display among :0 to :32 alone (wlroots): one
# another X server of the machine holds is taken, as is one whose lock file a
# server of root's left behind, which sway as nobody may not remove. On a busy
# machine sway may find none free for a while; it then runs without Xwayland,
# and is stopped to be started again.
sway_with_xwayland() {
  # The headless backend with no input devices but those of wtype, drawn in memory.
  env HOME="$sway_home" XDG_RUNTIME_DIR="$sway_home/run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman setpriv --pdeathsig TERM "${own_shm[@]}" "${as_user[@]}" sway -c "$sway_home/config" \
    >"$work/sway.log" 2>&1 &
  sway_pid=$!
  { read -r -t 60 wayland && read -r -t 60 x && read -r -t 60 sock; } <>"$sway_home/ready" ||
    { cat "$work/sway.log"; fail "sway did not start"; }
  [[ -n $wayland ]] || fail "sway named no Wayland display"
  [[ -n $sock ]] || fail "sway named no socket of its IPC"
  [[ -n $x ]] && return
  grep -q 'No display available' "$work/sway.log" || { cat "$work/sway.log"; fail "sway started no Xwayland"; }
  echo "sway found no X display free for its Xwayland; it starts again"
  # (Killed: one stopped just after it started did not always heed TERM,
  # and held the test in its wait.)
  kill_own -KILL "$sway_pid"
  wait "$sway_pid" || true
  sway_pid=
  return 1
}
# Starts sway with Xwayland and sets WAYLAND_DISPLAY, DISPLAY and SWAYSOCK.
# Sway refuses to run as root, so under root it runs as nobody, in a folder
# of its own; the test, as root, still reaches its sockets. Nobody may not
# write to /dev/shm where it is root's alone (a chroot's bare /dev), and
# wlroots keeps its output's buffers and every keyboard's keymap there: with
# none, sway 1.10 disables its output and crashes on the first key typed. So
# sway then gets a /dev/shm of its own, seen by it and its Xwayland only.
# Sway names the three, one a line: an empty one folds no other into its
# place. (The fifo is opened for writing too, so that a sway that never
# opens it cannot hold the test.)
start_sway() {
  local sway_home=$work/sway as_user=() own_shm=() wayland x sock
  mkdir -p "$sway_home/run" && chmod 700 "$sway_home/run"
  mkfifo "$sway_home/ready"
  printf '%s\n' 'output HEADLESS-1 resolution 1024x768' 'xwayland enable' \
    "exec printf '%s\\n' \"\$WAYLAND_DISPLAY\" \"\$DISPLAY\" \"\$SWAYSOCK\" >$sway_home/ready" >"$sway_home/config"
  if [[ $(id -u) -eq 0 ]]; then
    chmod 711 "$work"
    chown -R nobody: "$sway_home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    # (Its /dev is made private first, so that the mount reaches no other
    # namespace; a chroot's root cannot be.)
    "${as_user[@]}" test -w /dev/shm ||
      own_shm=(unshare --mount --propagation unchanged sh -c \
        'mount --make-rprivate /dev && mount -t tmpfs -o mode=1777 sway-shm /dev/shm && exec "$@"' own-shm)
  fi
  within 120 sway_with_xwayland ||
    { tail -n 20 "$work/sway.log"; fail "sway found no X display free for its Xwayland"; }
  export WAYLAND_DISPLAY=$sway_home/run/$wayland DISPLAY=$x SWAYSOCK=$sock
  # An output sway could not draw leaves every window without a place.
  swaymsg -r -t get_outputs | jq -e 'any(.[]; .name == "HEADLESS-1" and .active)' >/dev/null ||
    fail "sway has no output to show windows on"
  # Xwayland lets in its own user's clients only.
  if ((${#as_user[@]})); then
    "${as_user[@]}" xhost +si:localuser:root >/dev/null || fail "Xwayland did not let the test in"
  fi
  # A keyboard that stays, so that the seat keeps one between the typed keys.
  mkfifo "$work/keyboard"
  wtype - <"$work/keyboard" &
  keyboard_pid=$!
  exec 7>"$work/keyboard"
}

# The game's windows as sway has them: one line "SHELL FOCUSED TITLE" each.
views() {
  swaymsg -r -t get_tree | jq -r '.. | objects | select(has("app_id") and .pid != null)
    | "\(.shell) \(.focused) \(.name)"'
}
has_view() { grep -qx "$1" <<<"$(views)"; }

# Under AddressSanitizer, the stacks of the allocations Qt's Wayland plugins
# keep for the life of the process pass through a plugin unloaded at exit;
# only the slow unwinder follows them to the library the suppressions name.
[[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0

# Starts the game with the environment given, its keys logged.
open_game() {
  env "$@" QT_LOGGING_RULES='zingzingpom.keys.debug=true' "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
}
# Waits until the game exits, and gives its status.
game_status() {
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  return $status
}

# How many times the game was handed KEY (a virtual key code) going down, or up.
downs_of() { grep -c "^zingzingpom.keys: key down $1\( repeat\)\?$" "$work/game.log" || true; }
repeats_of() { grep -c "^zingzingpom.keys: key down $1 repeat$" "$work/game.log" || true; }
ups_of() { grep -c "^zingzingpom.keys: key up $1$" "$work/game.log" || true; }
at_least() { (($("$1" "$2") >= $3)); }
