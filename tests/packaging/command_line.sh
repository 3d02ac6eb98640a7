#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --help and --version print and exit without a display; anything else on
# the command line is refused with a line on stderr and status 2.
# usage: command_line.sh GAME VERSION
set -uo pipefail
game=$1 version=$2
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

out=$("$game" --version) || fail "--version exits with $?"
[[ $out == "zingzingpom $version" ]] || fail "--version prints '$out'"
out=$("$game" -v) || fail "-v exits with $?"
[[ $out == "zingzingpom $version" ]] || fail "-v prints '$out'"
out=$("$game" --help) || fail "--help exits with $?"
[[ $out == "Usage: zingzingpom [options]"* && $out == *--version* ]] || fail "--help prints '$out'"

while read -r argument expected; do
  err=$("$game" "$argument" 2>&1 >/dev/null)
  status=$?
  [[ $status -eq 2 ]] || fail "'$argument' exits with $status, not 2"
  [[ $err == "zingzingpom: $expected"* ]] || fail "'$argument' prints '$err'"
done <<'CASES'
--bogus Unknown option 'bogus'.
-x Unknown option 'x'.
level1 unexpected argument 'level1'
CASES
echo "ok"
