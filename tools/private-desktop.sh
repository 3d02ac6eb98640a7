# SPDX-License-Identifier: MIT
# Sourced by scripts that run the game on a desktop of their own: a private
# Xvfb display, an empty home, no sound server and no session bus.
# usage: . tools/private-desktop.sh WIDTHxHEIGHT   (sets DISPLAY and $work;
# stops the display and removes $work on exit, then runs $on_exit if set)
# or . tools/private-desktop.sh none: no X server, for a Wayland compositor
# that brings its own (Xwayland).
. "$(dirname "${BASH_SOURCE[0]}")/own-children.sh"
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/no-sound-server
# Qt on X looks for the session bus; with no address at all the D-Bus library
# would start a bus of its own through the display (dbus-launch), which
# outlives the test. An address where nothing listens fails at once.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
xvfb_pid=
trap 'eval "${on_exit:-}"; kill_own $xvfb_pid; rm -rf "$work"' EXIT
[[ $1 == none ]] && return

# The server picks a free display itself and writes its number once it takes
# connections; a server that fails to start closes the pipe with nothing said.
mkfifo "$work/display"
# It never resets when its last client leaves: a test that starts the game
# again and again with no window manager (the kill test) would reset it at
# every end, and with those resets the kill test now and then found its
# display gone under it.
# It goes when this shell goes, even when killed (a test's timeout), so no
# stray server outlives the test holding what the test held open.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=
read -r -t 30 display_number <"$work/display" || true
if [[ ! $display_number =~ ^[0-9]+$ ]]; then
  echo "private-desktop: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$display_number
