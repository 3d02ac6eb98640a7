#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package from end to end, as a player gets it. It builds the package
# from this tree twice, in other places, locales, time zones and umasks, and
# checks that both give the same .debs (tools/check-reproducible.sh) and
# lintian finds nothing wrong (run it on a clean clone), takes
# away again the packages the build alone brought in, installs the game with
# apt (which must pull in what it needs), starts it from the desktop entry
# under a private X server (tools/check-installed.sh), then purges it and
# checks that no file is left behind.
# It installs and removes packages on this machine: it needs root or sudo.
# usage: tools/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
log=$(mktemp)
packages_before=$(mktemp) files_before=$(mktemp)
trap 'rm -f "$log" "$packages_before" "$files_before"' EXIT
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
installed >"$packages_before"
bash tools/check-reproducible.sh "$build"
deb=$(realpath "$build"/zingzingpom_*_"$(dpkg-architecture -qDEB_HOST_ARCH)".deb)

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
bash tools/check-installed.sh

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
