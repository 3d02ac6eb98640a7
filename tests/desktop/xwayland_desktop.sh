# SPDX-License-Identifier: MIT
# Sourced by desktop_kit.sh when its window manager is a desktop's Wayland
# compositor, KDE Plasma's (kwin_wayland) or GNOME's (gnome-shell), headless
# on a virtual screen: the Xwayland it starts is then the game's X server, as
# in a player's Wayland session, where the game picks Xwayland by default,
# and the compositor manages the X windows there. Each start_COMPOSITOR runs
# it in place of the shell it is called in, and COMPOSITOR_told, once it
# says where its Wayland and X displays are, sets the session's variables.
# The compositor's own word on the windows comes over its session bus
# ($manager_bus): compositor_windows.

start_kwin_wayland() {
  local kwin help option without=()
  kwin=$(command -v kwin_wayland)
  # Debian's kwin_wayland 5.27 carries a file capability (cap_sys_resource)
  # that a container may refuse to run ("Operation not permitted"). A copy
  # runs without it, under the name KWin's own platform plugin asks for.
  if ! "$kwin" --version >/dev/null 2>&1; then
    mkdir "$work/kwin"
    cp "$kwin" "$work/kwin/kwin_wayland"
    kwin=$work/kwin/kwin_wayland
  fi
  # Without the parts of a Plasma session that the test has no use for, of
  # those this release can leave out: the options differ between releases.
  help=$("$kwin" --help 2>&1) || true
  for option in --no-lockscreen --no-global-shortcuts --no-kactivities; do
    [[ $help == *"$option "* ]] && without+=("$option")
  done
  # The first program it starts, once Xwayland takes clients, tells where the
  # displays are. Its scripts print to its log (compositor_windows).
  exec env QT_LOGGING_RULES='kwin_scripting.debug=true' setpriv --pdeathsig TERM "$kwin" --virtual --xwayland \
    --width "$screen_width" --height "$screen_height" "${without[@]}" \
    "sh -c 'echo \$WAYLAND_DISPLAY \$DISPLAY \$XAUTHORITY >$work/told.part && mv $work/told.part $work/told'"
}
kwin_wayland_told() {
  [[ -s $work/told ]] && read -r WAYLAND_DISPLAY DISPLAY XAUTHORITY <"$work/told"
}

# GNOME Shell asks the system bus for logind, accounts and the like: it is
# given a bus of its own ($system_bus) where no service runs, and so runs
# with no seat, as a headless session.
start_gnome_shell() {
  exec env DBUS_SYSTEM_BUS_ADDRESS="$system_bus" setpriv --pdeathsig TERM gnome-shell --wayland --headless \
    --virtual-monitor "${screen_width}x$screen_height"
}
# It names both displays in its log; Xwayland's key is the only one in the
# runtime folder.
gnome_shell_told() {
  local said keys
  said=$(cat "$work/window-manager.log")
  [[ $said =~ Using\ public\ X11\ display\ (:[0-9]+) ]] || return 1
  DISPLAY=${BASH_REMATCH[1]}
  [[ $said =~ Using\ Wayland\ display\ name\ \'([^\']+)\' ]] || return 1
  WAYLAND_DISPLAY=${BASH_REMATCH[1]}
  keys=("$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
  [[ -e ${keys[0]} ]] && XAUTHORITY=${keys[0]}
}

# GNOME Shell opens its overview as it starts, which holds the keyboard and
# leaves the windows opened meanwhile unfocused; a player's launch from it
# closes it. The test closes it through the shell's own interface once the
# shell says it has started.
shell_property() {
  DBUS_SESSION_BUS_ADDRESS=$manager_bus gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
    -m "org.freedesktop.DBus.Properties.$1" org.gnome.Shell "${@:2}"
}
shell_started() { grep -q 'GNOME Shell started' "$work/window-manager.log"; }
overview_closed() { [[ $(shell_property Get OverviewActive) == '(<false>,)' ]]; }
gnome_shell_settle() {
  within 90 shell_started || fail "GNOME Shell never said it had started"
  shell_property Set OverviewActive '<false>' >/dev/null || fail "GNOME Shell did not take the overview's state"
  await "GNOME Shell's overview to close" overview_closed
}
kwin_wayland_settle() { :; }

# The game's windows as the compositor has them, one line each:
# "TITLE|ACTIVE|SKIPS_TASKBAR" (ACTIVE and SKIPS_TASKBAR true or false).
# KWin runs a script of the test's, which prints them in its log between
# two marks.
kwin_windows_asked=0
kwin_call() {
  DBUS_SESSION_BUS_ADDRESS=$manager_bus gdbus call --session -d org.kde.KWin -o /Scripting \
    -m "org.kde.kwin.Scripting.$1" "${@:2}"
}
kwin_wayland_windows() {
  local script=$work/windows-$((++kwin_windows_asked)).js mark said
  mark="zzp-windows-$kwin_windows_asked"
  cat >"$script" <<EOF
const windows = typeof workspace.windowList === "function" ? workspace.windowList() : workspace.clientList();
const active = workspace.activeWindow || workspace.activeClient;
print("$mark begin");
for (const w of windows) {
    if (w.resourceClass == "zingzingpom") print("$mark " + w.caption + "|" + (w === active) + "|" + w.skipTaskbar);
}
print("$mark end");
EOF
  kwin_call loadScript "$script" "$mark" >/dev/null || fail "KWin did not load the test's script"
  # (It starts every script loaded and not yet running.)
  kwin_call start >/dev/null || fail "KWin did not run the test's script"
  within 60 grep -q "$mark end" "$work/window-manager.log" || fail "KWin's script printed nothing"
  kwin_call unloadScript "$mark" >/dev/null
  said=$(cat "$work/window-manager.log")
  sed -n "/$mark begin/,/$mark end/s/^js: $mark \(.*|.*|.*\)\$/\1/p" <<<"$said"
}
# GNOME Shell 43 lists its windows (org.gnome.Shell.Introspect) only to the
# desktop portals, and tells no taskbar state: the test reads mutter's word
# on Xwayland's properties alone.
compositor_windows() { "${window_manager//-/_}_windows"; }
compositor_lists_windows() { [[ $window_manager == kwin_wayland ]]; }
# Whether the compositor has the game's window TITLE with ACTIVE and SKIPS_TASKBAR.
compositor_has() { grep -qxF "$1|$2|$3" <<<"$(compositor_windows)"; }
