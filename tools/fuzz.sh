#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target of a fuzz build (cmake -DZZP_FUZZ=ON with
# clang) side by side, each for SECONDS (default 60), from the seed corpus
# committed in tests/fuzz/corpus. New inputs go to a scratch corpus, never
# into the tree; a crash leaves its input in the build folder and fails.
# usage: tools/fuzz.sh BUILD_DIR [SECONDS]    (docs/fuzzing.md)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
seconds=${2:-60}
targets=(score_file script recording wave_file)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  "$build/tests/fuzz/zzp_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-$target-" \
    "$scratch/$target" "tests/fuzz/corpus/$target" >"$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[i]}
  if wait "${pids[i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$target.log")
    echo "fuzz $target: $runs runs in ${seconds} s, no failure"
  else
    echo "fuzz $target: FAILED (log: $build/fuzz-$target.log)" >&2
    tail -40 "$build/fuzz-$target.log" >&2
    status=1
  fi
done
exit "$status"
