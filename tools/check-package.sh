#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package from end to end, as a player gets it: builds it from this tree
# (run it on a clean clone) and checks it with lintian, installs it with apt,
# starts the game from the desktop entry's Exec line under a private X
# server, sees the title window, the help and the sound files found, then
# purges it and checks that no file is left behind. Needs root (or sudo) for
# apt-get; it installs and removes the package on this machine.
# usage: tools/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
bash tools/install-deps.sh --desktop
bash tools/make-package.sh "$build"
deb=$(realpath "$build"/zingzingpom_*.deb)

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
fail() { echo "FAIL: $*" >&2; exit 1; }
quiet() { "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }; }
log=$(mktemp)

# Every file and folder outside the package manager's own records and caches.
snapshot() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /root \
    -o -path /home -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \
    -o -path "$PWD" \) -prune -o -print | sort
}
before=$(mktemp)
snapshot >"$before"

echo "installing $deb with apt"
quiet "${apt[@]}" install -y --no-install-recommends "$deb"
[[ -x /usr/games/zingzingpom ]] || fail "no /usr/games/zingzingpom"
version=$(/usr/games/zingzingpom --version)
echo "installed: $version"

# A desktop session's PATH, which holds /usr/games (root's does not).
session_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null)
entry=/usr/share/applications/io.github.zingzingpom.zingzingpom.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -n $exec_line ]] || fail "no Exec line in $entry"

game_pid=
on_exit='[[ -n $game_pid ]] && kill $game_pid 2>/dev/null; rm -f "$log" "$before"'
. tools/private-desktop.sh 1024x768
await() {
  local what=$1; shift
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "timed out waiting for $what"
}
# Started from an empty folder, so nothing is found beside it by chance.
mkdir "$work/cwd"
(cd "$work/cwd" && PATH=${session_path:-/usr/local/bin:/usr/bin:/bin:/usr/games} exec $exec_line) \
  2>"$work/stderr" &
game_pid=$!
await "the title window" xdotool search --onlyvisible --name '^Form2$'
echo "title window: shown"
xdotool key space
await "the main window" xdotool search --onlyvisible --name '^Zing!Zing!Pom$'
xdotool key F1
await "the help viewer" xdotool search --onlyvisible --name '^Zing!Zing!Pom ヘルプ$'
echo "help: found and shown"
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=
# Closing the title loaded pon.wav from the installed data folder: a missing
# file would have been reported. The only line allowed is the one about the
# sound server, which this desktop has none of.
if grep -v "the sound server" "$work/stderr" | grep -q .; then
  cat "$work/stderr" >&2
  fail "the game reported a problem (above)"
fi
echo "sounds: found"

echo "purging"
files=$(dpkg -L zingzingpom)
quiet "${apt[@]}" purge -y zingzingpom
quiet "${apt[@]}" autoremove -y --purge
left=$(comm -13 "$before" <(snapshot))
[[ -z $left ]] || fail "left behind after purge: $left"
for path in $files; do [[ -d $path || ! -e $path ]] || fail "left behind: $path"; done
echo "purge: no file left behind"
echo "check-package: all good"
