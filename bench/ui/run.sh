#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the game against a minimal Qt Widgets window, side by side in one
# run under a private Xvfb: start-up to the first mapped window (median of
# several runs), peak resident memory, CPU over 60 s of play, and the real
# period of every clock's ticks.
#
# usage: bench/ui/run.sh [BUILD_DIR]   (default: build; configure it with the
# benchmarks on, in Release: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release)
set -euo pipefail
build=$(realpath "${1:-build}")
game=$build/app/zingzingpom
minimal=$build/bench/ui/zzp_minimal_window
probe=$build/bench/ui/zzp_launch_probe
runs=${ZZP_BENCH_RUNS:-9}
for f in "$game" "$minimal" "$probe"; do [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }; done

. "$(dirname "$0")/../../tools/private-desktop.sh" 1280x1024

field() { sed -n "s/.*\"$1\": \([-0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
percentile() { sort -n | awk -v p="$1" '{v[NR]=$1} END {i=int(NR*p/100+0.999); if(i<1)i=1; print v[i]}'; }

startup() {
  local out=$work/$1.startup
  : >"$out"
  for _ in $(seq "$runs"); do "$probe" --hold 1200 -- "${@:2}" >>"$out"; done
  echo "$1 start-up ms (median of $runs): $(field map_ms <"$out" | median)"
  echo "$1 peak RSS kB (median of $runs): $(field peak_rss_kb <"$out" | median)"
}
startup minimal "$minimal"
startup game "$game"

# 60 s of play: close the title window, then a new game and a round every
# few seconds, with a launch and some steering; then End from the menu, so
# the game writes its tick log as it quits.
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
export ZZP_TICK_LOG=$work/ticks.log
play &
player=$!
"$probe" --cpu-from 5000 --cpu-to 65000 --hold 78000 -- "$game" >"$work/game.cpu"
wait $player || true
unset ZZP_TICK_LOG
"$probe" --cpu-from 5000 --cpu-to 65000 --hold 66000 -- "$minimal" >"$work/minimal.cpu"
echo "game CPU s over 60 s of play: $(field cpu_s <"$work/game.cpu")"
echo "minimal window CPU s over 60 s idle: $(field cpu_s <"$work/minimal.cpu")"

# Tick log lines: CLOCK INTERVAL_MS PERIOD_US HANDLER_US
if [[ -s $work/ticks.log ]]; then
  for clock in $(cut -d' ' -f1 "$work/ticks.log" | sort -u); do
    grep "^$clock " "$work/ticks.log" >"$work/$clock.ticks"
    interval=$(head -n1 "$work/$clock.ticks" | cut -d' ' -f2)
    dev() { awk -v i="$interval" '{d=$3/1000-i; print (d<0)?-d:d}' "$work/$clock.ticks"; }
    echo "$clock (interval $interval ms, $(wc -l <"$work/$clock.ticks") ticks):" \
      "|period - interval| median $(dev | median) ms, p99 $(dev | percentile 99) ms;" \
      "handler median $(awk '{print $4}' "$work/$clock.ticks" | median) us, p99 $(awk '{print $4}' "$work/$clock.ticks" | percentile 99) us"
  done
fi
