#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the countdown costs: 12 s of a round in which the time left runs down
# and no shot is launched, the target balls moving all the while, under a
# private Xvfb: once in a new game's first round, where each text of the time
# left is new, and once in its second, where the first has shown them all.
# Each build given is run in turns with the others, as often as told.
#
# usage: bench/ui/countdown_cost.sh NAME=PROGRAM...   (ZZP_BENCH_ROUNDS runs
# of each, 3 unless told; a PROGRAM is a built game, the launch probe is
# taken from the build dir in ZZP_BENCH_BUILD, build unless told)
set -euo pipefail
(($# > 0)) || { echo "usage: $0 NAME=PROGRAM..." >&2; exit 2; }
probe=$(realpath "${ZZP_BENCH_BUILD:-build}")/bench/ui/zzp_launch_probe
rounds=${ZZP_BENCH_ROUNDS:-3}
[[ -x $probe ]] || { echo "missing $probe: build first" >&2; exit 1; }

. "$(dirname "$0")/c_numbers.sh"
. "$(dirname "$0")/../../tools/private-desktop.sh" 1280x1024

# Times in ms from exec. The lamp lights at most 10.7 s after Start, and the
# countdown then runs 25 s: both spans lie wholly inside a countdown.
cat >"$work/play.events" <<EVENTS
1500 xdotool key space
3000 xdotool key F2
40000 xdotool key F3 key F2
65500 xdotool key alt+g
65900 xdotool key x
EVENTS

for round in $(seq "$rounds"); do
  for build in "$@"; do
    export XDG_DATA_HOME=$work/data-$round-${build%%=*}
    "$probe" --hold 70000 --events "$work/play.events" --span new 15000 27000 --span shown 52000 64000 \
      -- "${build#*=}" >>"$work/${build%%=*}.out" 2>>"$work/${build%%=*}.log"
  done
done

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
field() { awk -v s="$2" -v f="$3" '$1 == "span" && $2 == s { for (i = 3; i < NF; i += 2) if ($i == f) print $(i+1) }' "$work/$1.out"; }
for build in "$@"; do
  name=${build%%=*}
  echo "$name: CPU ms over 12 s of countdown (median of $rounds [all]):" \
    "new texts $(field "$name" new cpu_ms | median) [$(field "$name" new cpu_ms | sort -g | xargs)]," \
    "texts shown before $(field "$name" shown cpu_ms | median) [$(field "$name" shown cpu_ms | sort -g | xargs)]"
done
