#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package from end to end, as a player gets it. It builds the package
# from this tree (run it on a clean clone) and checks it with lintian, takes
# away again the packages the build alone brought in, installs the game with
# apt (which must pull in what it needs), starts it from the desktop entry's
# Exec line under a private X server, sees the title window, the help and
# the sounds found, then purges it and checks that no file is left behind.
# It installs and removes packages on this machine: it needs root or sudo.
# usage: tools/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
log=$(mktemp)
fail() { echo "FAIL: $*" >&2; exit 1; }
quiet() { "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }; }
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | sed -n 's/^ii  *//p' | sort; }
# Every file and folder but the package manager's records, caches and logs,
# the homes, the temporary folders and this tree.
snapshot() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /root \
    -o -path /home -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \
    -o -path "$PWD" \) -prune -o -print | sort
}

bash tools/install-deps.sh --desktop
packages_before=$(mktemp) files_before=$(mktemp)
installed >"$packages_before"
bash tools/make-package.sh "$build"
deb=$(realpath "$build"/zingzingpom_*.deb)

build_only=$(comm -13 "$packages_before" <(installed))
if [[ -n $build_only ]]; then
  echo "removing the $(wc -w <<<"$build_only") packages only the build needed"
  # shellcheck disable=SC2086 # one word a package
  quiet "${apt[@]}" purge -y --auto-remove $build_only
fi
installed >"$packages_before"
snapshot >"$files_before"

echo "installing $deb with apt"
quiet "${apt[@]}" install -y --no-install-recommends "$deb"
pulled_in=$(comm -13 "$packages_before" <(installed) | grep -vx zingzingpom || true)
echo "apt pulled in $(wc -w <<<"$pulled_in") packages: $(tr '\n' ' ' <<<"$pulled_in")"
echo "installed: $(/usr/games/zingzingpom --version)"

# A desktop session's PATH, which holds /usr/games (root's does not).
session_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null || true)
entry=/usr/share/applications/io.github.zingzingpom.zingzingpom.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -n $exec_line ]] || fail "no Exec line in $entry"

game_pid=
# shellcheck disable=SC2034,SC2016,SC2089 # run by private-desktop.sh on exit
on_exit='[[ -n $game_pid ]] && kill $game_pid 2>/dev/null; rm -f "$log" "$packages_before" "$files_before"'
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
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
# Closing the title window loaded pon.wav from the installed data folder; a
# missing or broken file is reported. The only line allowed is the one about
# the sound server, which this desktop has none of.
if grep -v "the sound server" "$work/stderr" | grep -q .; then
  cat "$work/stderr" >&2
  fail "the game reported a problem (above)"
fi
echo "sounds: found"

# The game and what apt pulled in for it go again by name: autoremove would
# keep a package that some other installed one only recommends.
files=$(dpkg -L zingzingpom)
# shellcheck disable=SC2086 # one word a package
quiet "${apt[@]}" purge -y zingzingpom $pulled_in
left=$(comm -13 "$files_before" <(snapshot))
[[ -z $left ]] || fail "left behind after the purge: $left"
for path in $files; do [[ -d $path || ! -e $path ]] || fail "left behind: $path"; done
packages_left=$(comm -3 "$packages_before" <(installed))
[[ -z $packages_left ]] || fail "the purge changed the installed packages: $packages_left"
echo "purged: no file left behind"
echo "check-package: all good"
