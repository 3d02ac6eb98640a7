#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/uninstall.sh takes away every installed file and every folder that
# leaves empty, but keeps the prefix's own folders, folders that still hold
# something else, and folders under no kept folder.
# usage: uninstall.sh TOOLS/uninstall.sh
set -uo pipefail
uninstall=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$root/usr/local
mkdir -p "$prefix"/{bin,games,share/man} "$prefix/share/applications" "$root/build" "$root/elsewhere"
touch "$prefix/share/applications/other.desktop"
printf '%s\n' "$prefix" "$prefix/bin" "$prefix/share" "$prefix/share/man" >"$root/build/install_folders_kept.txt"
installed=(
  bin/zingzingpom share/zingzingpom/sounds/pon.wav share/zingzingpom/z_pom.HLP
  share/icons/hicolor/16x16/apps/z.png share/icons/hicolor/32x32/apps/z.png share/man/man6/zingzingpom.6.gz
  share/applications/z.desktop "share/doc/zing zing/copyright"
)
for file in "${installed[@]}"; do
  mkdir -p "$(dirname "$prefix/$file")" && touch "$prefix/$file"
done
mkdir -p "$root/elsewhere/opt" && touch "$root/elsewhere/opt/z"
# As CMake writes it: one path a line, and no newline after the last.
printf '%s\n' "${installed[@]/#/$prefix/}" >"$root/build/install_manifest.txt"
printf '%s' "$root/elsewhere/opt/z" >>"$root/build/install_manifest.txt"

bash "$uninstall" "$root/build" || fail "exits with $?"
left=$(cd "$root" && find usr elsewhere | sort | tr '\n' ' ')
expected="elsewhere elsewhere/opt usr usr/local usr/local/bin usr/local/games usr/local/share \
usr/local/share/applications usr/local/share/applications/other.desktop usr/local/share/man "
[[ $left == "$expected" ]] || fail "left: $left"

rm "$root/build/install_manifest.txt"
err=$(bash "$uninstall" "$root/build" 2>&1) && fail "runs with no manifest"
[[ $err == *"install_manifest.txt"* ]] || fail "with no manifest says '$err'"
echo "PASS"
