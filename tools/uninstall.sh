#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes away what `cmake --install BUILD` put in place: every file listed in
# BUILD/install_manifest.txt, then each folder that leaves empty, up to the
# prefix's own folders (bin, share, share/man, …: BUILD/install_folders_kept.txt),
# which stay, since the system's layout has them. A folder that lies under
# none of those (an install with --prefix or DESTDIR) is left alone.
# usage: tools/uninstall.sh [BUILD]   (BUILD defaults to build)
set -euo pipefail
build=${1:-build}
manifest=$build/install_manifest.txt
[[ -f $manifest ]] || { echo "uninstall: no $manifest: nothing was installed from $build" >&2; exit 1; }
mapfile -t kept <"$build/install_folders_kept.txt"

is_kept() {
  local folder
  for folder in "${kept[@]}"; do [[ $1 == "$folder" ]] && return 0; done
  return 1
}

# Whether a kept folder lies above the absolute path $1.
under_kept() {
  local folder=$1
  while [[ $folder != / ]]; do
    folder=$(dirname "$folder")
    is_kept "$folder" && return 0
  done
  return 1
}

# CMake ends the manifest's last line with no newline.
mapfile -t files <"$manifest"
folders=()
for file in "${files[@]}"; do
  rm -f -- "$file"
  folders+=("$(dirname "$file")")
done

# Deepest first, so a folder is looked at after the folders inside it.
mapfile -t folders < <(printf '%s\n' "${folders[@]}" | sort -u -r)
for folder in "${folders[@]}"; do
  [[ $folder == /* ]] && under_kept "$folder" || continue
  while ! is_kept "$folder" && [[ -d $folder && -z $(ls -A "$folder") ]]; do
    rmdir -- "$folder"
    folder=$(dirname "$folder")
  done
done
