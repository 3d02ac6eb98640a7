#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the desktop game against two yardsticks built in the same tree, in
# one interleaved run under a private Xvfb and a private PulseAudio server, so
# the game plays its sounds as a player would hear them:
#   the empty window (minimal_window.cpp: a main window with a menu bar over a
#   black field) and the texts window (texts_window.cpp: the same, showing the
#   game's Japanese texts in the game's fonts), alone and with sound (connected
#   to the sound server, one cue put into its cache).
# Each round starts each of the four once and reads the scheduler's exact
# run times (/proc/PID/task/*/schedstat):
#   the game: 5 s at the title window, 5 s at the start prompt, then 16 s of
#   play (two rounds started, a shot launched and steered in each), then End
#   from the menu; the yardsticks: 5 s at rest.
# It reports medians and ranges over the rounds: start-up (exec to the first
# window mapped), peak resident memory (the game's at the end of play), CPU
# and wake-ups in each span, Xvfb's and the sound server's CPU in the same
# span, and the game's clocks' lateness beside a bare Qt timer run during the
# game's play. It writes them into docs/performance.md, with the date, the
# machine and its load.
#
# usage: bench/ui/run.sh [BUILD_DIR [NAME=PROGRAM]...]   (default: build;
# configure it in Release: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release).
# Each NAME=PROGRAM is another build of the game, run the same way in every
# round and reported beside it (to tell what a change saved).
# ZZP_BENCH_ROUNDS: the number of rounds (default 9); ZZP_BENCH_DOC: the
# file the table is written into (default docs/performance.md).
# A round in which any program ended before its spans did is left out, and
# said so on stderr; with no round left, nothing is written.
set -euo pipefail
build=$(realpath "${1:-build}")
shift || true
variants=("$@")
root=$(realpath "$(dirname "$0")/../..")
game=$build/app/zingzingpom
empty=$build/bench/ui/zzp_minimal_window
texts=$build/bench/ui/zzp_texts_window
bare=$build/bench/ui/zzp_bare_timer
probe=$build/bench/ui/zzp_launch_probe
rounds=${ZZP_BENCH_ROUNDS:-9}
yardstick_empty=("$empty") yardstick_texts=("$texts") yardstick_sound=("$texts" "$root/assets")
for f in "$game" "$empty" "$texts" "$bare" "$probe"; do [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }; done
for tool in pulseaudio pactl xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

. "$root/bench/ui/c_numbers.sh"
. "$root/tools/private-desktop.sh" 1280x1024

# A sound server of the benchmark's own, stopped with the display.
pulse_pid=
on_exit='kill_own $pulse_pid'
. "$root/bench/ui/private_sound_server.sh"

# The game's run, in ms from its exec. The bare timer ticks through play.
play_from=15000 play_to=31000
cat >"$work/game.events" <<EVENTS
7500 xdotool key space
$play_from $bare 160 $work/bare.ticks $work/bare.cpu &
$play_from xdotool key F2
20000 xdotool key space
20400 xdotool key Right
20800 xdotool key Left
24000 xdotool key F3 key F2
29000 xdotool key space
29400 xdotool key Right
29800 xdotool key Left
31500 xdotool key alt+g
31900 xdotool key x
EVENTS

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run_game() {  # NAME PROGRAM ROUND [ENV...]
  env XDG_DATA_HOME="$work/data.$1.$3" "${@:4}" "$probe" --hold 36000 --events "$work/game.events" \
    --span title 2000 7000 --span prompt 9500 14500 --span play $play_from $play_to \
    --also "$xvfb_pid" --also "$pulse_pid" -- "$2" >"$work/$1.$3" 2>>"$work/$1.log"
}
# A round in which a program ended before its spans did is left out whole,
# for every program, so each figure comes from rounds in which all of them ran.
refused=0
left_out() {  # ROUND NAME STATUS
  (($3 == 3)) || { echo "the probe of $2 failed (status $3):" >&2; tail -n 5 "$work/$2.log" >&2; exit 1; }
  echo "round $1 left out: $2 $(sed -n 's/^ended by_ms \([0-9.]*\) status \(-\{0,1\}[0-9]*\) before_span \(.*\)/ended by \1 ms (status \2), before its span \3 ended/p' "$work/$2.$1")" >&2
  rm -f "$work"/{game,empty,texts,sound,ticks}."$1" "$work"/variant-*."$1"
  refused=$((refused + 1))
}
for r in $(seq "$rounds"); do
  status=0
  run_game game "$game" "$r" ZZP_TICK_LOG="$work/ticks.$r" || status=$?
  ((status == 0)) || { left_out "$r" game $status; continue; }
  for v in "${variants[@]}"; do
    run_game "variant-${v%%=*}" "${v#*=}" "$r" || status=$?
    ((status == 0)) || { left_out "$r" "variant-${v%%=*}" $status; continue 2; }
  done
  for w in empty texts sound; do
    yardstick="yardstick_$w[@]"
    "$probe" --hold 8000 --span rest 2000 7000 --also "$xvfb_pid" --also "$pulse_pid" -- "${!yardstick}" >"$work/$w.$r" 2>>"$work/$w.log" ||
      status=$?
    ((status == 0)) || { left_out "$r" $w $status; continue 2; }
  done
  cat "$work/bare.ticks" >>"$work/bare.all"
  cat "$work/bare.cpu" >>"$work/bare.cpu.all"
done
kept=$((rounds - refused))
((kept > 0)) || { echo "no round left to report: nothing written" >&2; exit 1; }
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# "median [min–max]" of the numbers on stdin, with `digits` decimals.
stats() {
  sort -g | awk -v d="${1:-2}" '{v[NR]=$1} END {
    m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2
    printf "%." d "f [%." d "f–%." d "f]", m, v[1], v[NR] }'
}
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
percentile() { sort -g | awk -v p="$1" '{v[NR]=$1} END {i=int(NR*p/100+0.999); if(i<1)i=1; print v[i]}'; }
# field NAME of the lines of span SPAN in every round's output of PROGRAM
field() { cat "$work"/$1.[0-9]* | awk -v s="$2" -v f="$3" -v k="${4:-1}" '
  $1 == "span" && $2 == s { n = 0; for (i = 3; i < NF; i += 2) if ($i == f && ++n == k) print $(i+1) }'; }
startup() { cat "$work"/$1.[0-9]* | awk '$1 == "start" {print $3}'; }
percent() { awk -v ms="$1" '{printf "%.4f\n", $1 / ms * 100}'; }
per_second() { awk -v ms="$1" '{printf "%.2f\n", $1 / ms * 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

row() {  # PROGRAM SPAN SPAN_MS LABEL
  echo "| $4 | $(field $1 $2 cpu_ms | percent $3 | stats 3) % | $(field $1 $2 runs | per_second $3 | stats 1) |" \
    "$(field $1 $2 also_cpu_ms 1 | percent $3 | stats 3) % | $(field $1 $2 also_cpu_ms 2 | percent $3 | stats 3) % |"
}
lateness() {  # tick-log lines of one clock -> period - interval in ms
  awk '{printf "%.3f\n", $3 / 1000 - $2}'
}
clock_row() {  # NAME LINES_FILE
  [[ -s $2 ]] || return 0
  echo "| $1 | $(head -n1 "$2" | cut -d' ' -f2) ms | $(wc -l <"$2") | $(lateness <"$2" | median) ms |" \
    "$(lateness <"$2" | percentile 99) ms | $(awk '{print $4}' "$2" | median) µs / $(awk '{print $4}' "$2" | percentile 99) µs |"
}

game_rss=$(field game play hwm_kb | median)
texts_rss=$(field texts rest hwm_kb | median)
sound_rss=$(field sound rest hwm_kb | median)
empty_rss=$(field empty rest hwm_kb | median)
game_start=$(startup game | median)
empty_start=$(startup empty | median)
cat "$work"/ticks.[0-9]* >"$work/ticks.all" 2>/dev/null || : >"$work/ticks.all"
table=$work/table.md
{
  echo "Measured on $(date -u +%Y-%m-%d) on $(uname -m), $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo),"
  echo "$(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo 6), with a Release build;"
  echo "$kept interleaved rounds$( ((refused)) && echo " ($refused more left out: a program ended before its spans)"); load average before $load_before, after $load_after (other builds ran beside it)."
  echo
  echo "| start-up and memory | game | empty window | texts window | texts window with sound |"
  echo "|---|---|---|---|---|"
  echo "| exec to the first window mapped | $(startup game | stats 1) ms | $(startup empty | stats 1) ms | $(startup texts | stats 1) ms | $(startup sound | stats 1) ms |"
  echo "| peak resident memory (the game's at the end of play) |" \
    "$(for p in game:play empty:rest texts:rest sound:rest; do echo -n " $(field ${p%:*} ${p#*:} hwm_kb | awk '{print $1/1024}' | stats 1) MiB |"; done)"
  echo
  echo "Start-up $(ratio "$game_start" "$empty_start") × the empty window; peak memory $(ratio "$game_rss" "$sound_rss") × the texts window with sound," \
    "$(ratio "$game_rss" "$texts_rss") × the texts window, $(ratio "$game_rss" "$empty_rss") × the empty window."
  echo
  echo "| CPU of one core, median [range] | program | wake-ups a second | Xvfb | sound server |"
  echo "|---|---|---|---|---|"
  row game title 5000 "game, title window at rest"
  row game prompt 5000 "game, start prompt at rest"
  row game play $((play_to - play_from)) "game, in play"
  row empty rest 5000 "empty window at rest"
  row texts rest 5000 "texts window at rest"
  row sound rest 5000 "texts window with sound at rest"
  if ((${#variants[@]})); then
    echo
    echo "| other builds, CPU of one core | title window | start prompt | in play | peak memory | start-up |"
    echo "|---|---|---|---|---|---|"
    for v in "${variants[@]}" "this=$game"; do
      p=variant-${v%%=*}
      [[ ${v%%=*} == this ]] && p=game
      echo "| ${v%%=*} | $(field $p title cpu_ms | percent 5000 | stats 3) % | $(field $p prompt cpu_ms | percent 5000 | stats 3) % |" \
        "$(field $p play cpu_ms | percent $((play_to - play_from)) | stats 3) % | $(field $p play hwm_kb | awk '{print $1/1024}' | stats 1) MiB |" \
        "$(startup $p | stats 1) ms |"
    done
  fi
  echo
  echo "| clock | interval | ticks | lateness median | 99th percentile | handler median / 99th |"
  echo "|---|---|---|---|---|---|"
  for clock in Timer1 Timer2 Timer3 title.Timer1; do
    grep "^$clock " "$work/ticks.all" >"$work/$clock.ticks" || true
    clock_row "\`$clock\`" "$work/$clock.ticks"
  done
  clock_row "bare Qt timer (beside the game's play)" "$work/bare.all"
  echo
  echo "The bare Qt timer itself, ticking ten times a second, costs $(stats 3 <"$work/bare.cpu.all") % of one core:"
  echo "on this machine the least that each of the game's clocks costs while it runs."
  bare_pct=$(median <"$work/bare.cpu.all")
  echo "Against it, on the medians: the title window $(ratio "$(field game title cpu_ms | percent 5000 | median)" "$bare_pct") ×," \
    "play $(ratio "$(field game play cpu_ms | percent $((play_to - play_from)) | median)" "$bare_pct") ×$(for v in "${variants[@]}"; do
      echo -n "; ${v%%=*}: title $(ratio "$(field "variant-${v%%=*}" title cpu_ms | percent 5000 | median)" "$bare_pct") ×,"
      echo -n " play $(ratio "$(field "variant-${v%%=*}" play cpu_ms | percent $((play_to - play_from)) | median)" "$bare_pct") ×"
    done)."
} >"$table"
cat "$table"

# The generated part of docs/performance.md lies between two marker lines.
doc=${ZZP_BENCH_DOC:-$root/docs/performance.md}
begin='<!-- bench/ui/run.sh: begin -->' end='<!-- bench/ui/run.sh: end -->'
if grep -qF "$begin" "$doc"; then
  awk -v b="$begin" -v e="$end" -v t="$table" '
    $0 == b {print; while ((getline line < t) > 0) print line; skip = 1; next}
    $0 == e {skip = 0}
    !skip' "$doc" >"$work/doc.md" && cp "$work/doc.md" "$doc"
  echo "written to $doc"
fi
