#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tree's own files, each ended by a NUL, relative to its top: git's list
# (the tracked files and the new ones it does not ignore) in a clone, and
# every file but the build folders and .git where there is no git to ask, as
# in a tree exported with `git archive` or on a machine without git.
# usage: tools/tree-files.sh [PATTERN...]   (shell patterns matched against the
# whole path, where * spans folders too: '*.cpp' is every C++ file)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  # A file deleted but not yet committed is listed, and is left out here.
  git ls-files -z --cached --others --exclude-standard -- "$@" |
    while IFS= read -r -d '' file; do
      if [[ -e $file ]]; then printf '%s\0' "$file"; fi
    done
else
  # find's -path, like git's patterns, lets * span folders.
  match=()
  for pattern in "$@"; do match+=(-o -path "./$pattern"); done
  [[ $# -eq 0 ]] || match=(\( "${match[@]:1}" \))
  find . \( -path ./.git -o -path './build*' -o -path ./out \) -prune -o -type f "${match[@]}" -printf '%P\0'
fi
