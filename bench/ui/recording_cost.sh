#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What recording a run costs: the same minute of play under a private Xvfb,
# with recording off (--no-recording) and on, in turns; the game's CPU over
# the play, its peak resident memory, and the size of the recording per
# minute of play.
#
# usage: bench/ui/recording_cost.sh [BUILD_DIR]   (default: build, with the
# benchmarks on; ZZP_BENCH_ROUNDS rounds of each, 3 unless told)
set -euo pipefail
build=$(realpath "${1:-build}")
game=$build/app/zingzingpom
probe=$build/bench/ui/zzp_launch_probe
rounds=${ZZP_BENCH_ROUNDS:-3}
for f in "$game" "$probe"; do [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }; done

. "$(dirname "$0")/c_numbers.sh"
. "$(dirname "$0")/../../tools/private-desktop.sh" 1280x1024
export XDG_STATE_HOME=$work/state

# The title window closed, then a new game and a round every 7.5 s, each
# with a launch and some steering; End from the menu after a minute, so the
# game writes the end of its recording as it quits. Times in ms from exec.
play_from=5000 play_to=65000
{
  echo "1500 xdotool key space"
  for ((t = play_from; t < play_to; t += 7500)); do
    echo "$t xdotool key F3 key F2"
    echo "$((t + 6000)) xdotool key space key Right"
    echo "$((t + 6500)) xdotool key Left"
  done
  echo "$((play_to + 500)) xdotool key alt+g"
  echo "$((play_to + 900)) xdotool key x"
} >"$work/play.events"

run() {  # NAME [ARGS...]
  "$probe" --hold 70000 --events "$work/play.events" --span play $play_from $play_to -- "$game" "${@:2}" \
    >>"$work/$1.out" 2>>"$work/$1.log"
}
for _ in $(seq "$rounds"); do
  run off --no-recording
  run on
done

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
field() { awk -v f="$2" '$1 == "span" && $2 == "play" { for (i = 3; i < NF; i += 2) if ($i == f) print $(i+1) }' "$work/$1.out"; }
for name in off on; do
  echo "recording $name: CPU ms over 60 s of play (median of $rounds): $(field $name cpu_ms | median)," \
    "peak RSS kB: $(field $name hwm_kb | median)"
done
# A run lasts about 66 s from exec to End.
for file in "$XDG_STATE_HOME"/zingzingpom/*.script; do wc -c <"$file"; done |
  awk '{print int($1 * 60 / 66)}' | median | xargs echo "recording bytes per minute of play (median):"
