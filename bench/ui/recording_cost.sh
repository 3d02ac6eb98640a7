#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What recording a run costs: the same 60 s of play under a private Xvfb,
# with recording off (--no-recording) and on, in turns; CPU over the play,
# peak resident memory, and the size of the recording per minute of play.
#
# usage: bench/ui/recording_cost.sh [BUILD_DIR]   (default: build, with the
# benchmarks on; ZZP_BENCH_RUNS runs of each, 3 unless told)
set -euo pipefail
build=$(realpath "${1:-build}")
game=$build/app/zingzingpom
probe=$build/bench/ui/zzp_launch_probe
runs=${ZZP_BENCH_RUNS:-3}
for f in "$game" "$probe"; do [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }; done

. "$(dirname "$0")/../../tools/private-desktop.sh" 1280x1024
export XDG_STATE_HOME=$work/state

field() { sed -n "s/.*\"$1\": \([-0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# Close the title window, then a new game and a round every few seconds,
# with a launch and some steering; then End from the menu, so the game
# writes the end of its recording as it quits.
play() {
  sleep 1.5
  xdotool key space
  local end=$((SECONDS + 62))
  while ((SECONDS < end)); do
    xdotool key F3 key F2
    sleep 6
    xdotool key space key Right
    sleep 0.5
    xdotool key Left
    sleep 1
  done
  xdotool key alt+g
  sleep 0.3
  xdotool key x
}

measure() {
  local name=$1
  shift
  play &
  local player=$!
  "$probe" --cpu-from 5000 --cpu-to 65000 --hold 72000 -- "$game" "$@" >>"$work/$name.cpu"
  wait $player || true
}

for _ in $(seq "$runs"); do
  measure off --no-recording
  measure on
done
for name in off on; do
  echo "recording $name: CPU s over 60 s of play (median of $runs): $(field cpu_s <"$work/$name.cpu" | median)," \
    "peak RSS kB: $(field peak_rss_kb <"$work/$name.cpu" | median)"
done
# Each run lasts about 64 s from the title window to End.
for file in "$XDG_STATE_HOME"/zingzingpom/*.script; do wc -c <"$file"; done |
  awk '{print int($1 * 60 / 64)}' | median | xargs echo "recording bytes per minute of play (median):"
