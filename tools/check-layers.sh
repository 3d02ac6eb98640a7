#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The rules of play in core/ stay apart from the platform: no Qt, no header
# that reads or writes files or streams, nothing of the desktop (ui/), the
# tools or the score file's store. Of the scores only the model may be used:
# the table, the store's interface and the rules for names. Prints each offending include.
# usage: tools/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

forbidden='<(Q[A-Za-z]*|qt[a-z]*/.*|fstream|cstdio|stdio\.h|filesystem|iostream|istream|ostream|streambuf|syncstream|spanstream|unistd\.h|fcntl\.h|sys/.*)>'
score_model='"scores/(score_table|score_store|name_cleaner|name_limit|cp932_codec|utf8_reader)\.h"'
status=0
while IFS= read -r hit; do
  [[ $hit =~ include[[:space:]]*([<\"][^>\"]*[>\"]) ]] || continue
  include=${BASH_REMATCH[1]}
  if [[ $include =~ ^$forbidden$ ]] ||
     { [[ $include == \"* ]] && [[ ! $include =~ ^\"core/ ]] && [[ ! $include =~ ^$score_model$ ]]; }; then
    echo "core/ must not include $include: $hit"
    status=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' core)
[[ $status -eq 0 ]] && echo "core/ includes only the rules and the score model"
exit $status
