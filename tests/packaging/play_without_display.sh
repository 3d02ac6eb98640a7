#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With no display, tools/play.sh says what to do and stops before it
# installs or builds anything.
# usage: play_without_display.sh TOOLS/play.sh
set -uo pipefail
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$root/tools"
cp "$1" "$root/tools/play.sh"
printf 'touch "%s/installed"; exit 1\n' "$root" >"$root/tools/install-deps.sh"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$root/tools/play.sh" 2>&1) && fail "exits with 0"
[[ ! -e $root/installed ]] || fail "installs before it looks for a display"
[[ $err == *"no display"*"ssh -X"*"xvfb-run"* ]] || fail "says '$err'"
echo "PASS"
