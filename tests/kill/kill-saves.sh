#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The kill test: the script driver plays game after game, each ending in a
# high score that is saved, and is killed (SIGKILL) at a random moment; then
# the next start loads the file. After every kill the score file must hold
# one whole line, the one before or one after (never older than the last
# check), and after the next load no temporary file may be left.
# usage: kill-saves.sh DRIVER [TRIALS]
set -euo pipefail
driver=$1
trials=${2:-400}
# Well inside the table's 16-bit scores; past it the table starts again.
max_score=30000
games_per_trial=200

. "$(dirname "$0")/../../tools/own-children.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

fail() { echo "kill test, trial $trial: $*" >&2; exit 1; }

# A game lost with `total` points, entered as name "n<total>", then the
# sound toggled: two saves a game.
games() {
  local first=$1 total
  echo load
  for ((total = first; total < first + games_per_trial; total++)); do
    printf 'menu mnuClar\nkey 113\nset totalScore %d\nset timeLeft 1\nset Timer2.enabled 1\ntick Timer2\n' "$total"
    printf 'entry n%d\nmenu mnuNasi\nmenu mnuAri\n' "$total"
  done
}

# Checks the line and prints its best score. Each row holds a score and the
# name entered with it, the best first; the sound flag is 0 or 1.
best_score() {
  local line row score name
  [[ -f zpom.ini ]] || fail "no zpom.ini"
  line=$(cat -v zpom.ini)
  [[ $line =~ ^(-?[0-9]+,\"[^\"]*\",){4}[01]\^M$ ]] || fail "not one whole line: $line"
  local -a rows
  IFS=, read -r -a rows <<<"${line%^M}"
  local previous=$((max_score + games_per_trial + 1))
  for row in 0 2 4 6; do
    score=${rows[row]} name=${rows[row + 1]}
    [[ $name == "\"n$score\"" || ($score == 0 && $name == '""') ]] || fail "row mixes two saves: $line"
    ((score < previous || score == 0)) || fail "rows out of order: $line"
    previous=$score
  done
  echo "${rows[0]}"
}

base=0 mid_save=0 total_saves=0
for ((trial = 1; trial <= trials; trial++)); do
  if ((base > max_score)); then rm -f zpom.ini; base=0; fi
  games $((base + 1)) >script
  "$driver" script >/dev/null 2>driver.err &
  pid=$!
  # Anywhere from before the first save to deep into the run.
  sleep "0.0$((RANDOM % 60 + 10))"
  kill_own -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  compgen -G 'zpom.ini.*.tmp' >/dev/null && mid_save=$((mid_save + 1))
  if [[ -f zpom.ini ]]; then
    score=$(best_score)
    ((score >= base)) || fail "the file went back from $base to $score"
    total_saves=$((total_saves + score - base))
    base=$score
  fi
  printf 'load\ndump\n' | "$driver" >/dev/null 2>load.err || fail "the next start failed: $(cat load.err)"
  [[ ! -s load.err ]] || fail "the next start warned: $(cat load.err)"
  ! compgen -G 'zpom.ini.*.tmp' >/dev/null || fail "temporary files left after the load: $(ls)"
  ! compgen -G 'zpom.ini.bak*' >/dev/null || fail "a whole file was taken for damaged: $(ls)"
done
echo "kill test: $trials kills, every file whole and never older than the last; $mid_save killed during a save" \
  "(a temporary file left, removed by the next load); about $total_saves games saved"
