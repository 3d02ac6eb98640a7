#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A program that ends before its span has ended leaves no figures: the probe
# says so and fails, and bench/ui/run.sh leaves that round out instead of
# folding a dead program's zeros into its medians.
# usage: dead_round.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
root=$(realpath "$(dirname "$0")/../..")
probe=$build/bench/ui/zzp_launch_probe
for tool in Xvfb pulseaudio pactl xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool: skipped"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

# A build whose game ends at once, beside the real yardsticks.
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
mkdir -p "$fake/app" "$fake/bench/ui"
printf '#!/bin/sh\nexit 0\n' >"$fake/app/zingzingpom"
chmod +x "$fake/app/zingzingpom"
for f in "$build"/bench/ui/zzp_*; do ln -s "$f" "$fake/bench/ui/"; done

(
  . "$root/tools/private-desktop.sh" 320x240
  status=0
  "$probe" --hold 2000 --span rest 100 500 -- "$fake/app/zingzingpom" >"$fake/probe.out" 2>"$fake/probe.err" || status=$?
  ((status == 3)) || fail "the probe's status is $status, not 3"
  grep -q '^ended by_ms [0-9]* status 0 before_span rest$' "$fake/probe.out" || fail "no end reported: $(cat "$fake/probe.out")"
  ! grep -q '^span ' "$fake/probe.out" || fail "figures of a dead program: $(cat "$fake/probe.out")"
  # A program that lives through its span still gets its figures.
  "$probe" --hold 1500 --span rest 200 700 -- "$build/bench/ui/zzp_minimal_window" >"$fake/live.out"
  grep -q '^span rest cpu_ms [0-9.]* runs [0-9]* hwm_kb [1-9]' "$fake/live.out" || fail "a live program: $(cat "$fake/live.out")"
)

printf 'before\n<!-- bench/ui/run.sh: begin -->\nold table\n<!-- bench/ui/run.sh: end -->\n' >"$fake/doc.md"
cp "$fake/doc.md" "$fake/doc.before"
status=0
ZZP_BENCH_ROUNDS=1 ZZP_BENCH_DOC=$fake/doc.md bash "$root/bench/ui/run.sh" "$fake" >"$fake/run.out" 2>"$fake/run.err" ||
  status=$?
((status != 0)) || fail "run.sh reported a dead round: $(cat "$fake/run.out")"
grep -q '^round 1 left out: game ended by [0-9]* ms (status 0), before its span title ended$' "$fake/run.err" ||
  fail "run.sh did not say why: $(cat "$fake/run.err")"
cmp -s "$fake/doc.md" "$fake/doc.before" || fail "run.sh wrote a table of no round"
echo "ok"
