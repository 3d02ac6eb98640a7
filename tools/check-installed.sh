#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed game as a player starts it: from the desktop entry's Exec
# line, with a desktop session's PATH, in an empty folder, under a private X
# server. It sees the title window, the main window and the help viewer, and
# the sounds loaded from the installed data folder without a complaint.
# tools/check-package.sh and the package's autopkgtest run it.
# usage: tools/check-installed.sh
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
echo "installed: $(/usr/games/zingzingpom --version)"

# A desktop session's PATH, which holds /usr/games (root's does not).
session_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null || true)
entry=/usr/share/applications/io.github.zingzingpom.zingzingpom.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -n $exec_line ]] || fail "no Exec line in $entry"

game_pid=
# shellcheck disable=SC2034,SC2016 # run by private-desktop.sh on exit
# (It runs under set -e: a false test would end the script with a failure.)
on_exit='kill_own $game_pid'
# shellcheck source=tools/private-desktop.sh
. tools/private-desktop.sh 1024x768
await() {
  local what=$1; shift
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "timed out waiting for $what"
}
# Started in an empty folder, so nothing is found there by chance.
mkdir "$work/cwd"
# shellcheck disable=SC2086 # the Exec line is split into words as a desktop does
(cd "$work/cwd" && PATH=${session_path:-/usr/local/bin:/usr/bin:/bin:/usr/games} exec $exec_line) \
  2>"$work/stderr" &
game_pid=$!
echo "started: $exec_line"
await "the title window" xdotool search --onlyvisible --name '^Form2$'
echo "title window: shown"
xdotool key space
await "the main window" xdotool search --onlyvisible --name '^Zing!Zing!Pom$'
xdotool key F1
await "the help viewer" xdotool search --onlyvisible --name '^Zing!Zing!Pom ヘルプ$'
echo "help: found and shown"
kill_own "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
# Closing the title window loaded pon.wav from the installed data folder; a
# missing or broken file is reported. The only line allowed is the one about
# the sound server, which this desktop has none of.
if [[ -n $(grep -v "the sound server" "$work/stderr") ]]; then
  cat "$work/stderr" >&2
  fail "the game reported a problem (above)"
fi
echo "sounds: found"
