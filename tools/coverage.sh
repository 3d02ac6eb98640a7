#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Branch coverage of the rules (core/), the score file (scores/) and the
# system's services they use (host/) from their own tests: builds them with
# gcov's counters, runs the tests that do not need the desktop, and prints
# each file's lines and branches taken. Branches that only an exception takes
# and those the compiler proves unreachable are left out. docs/coverage.md
# lists every branch not taken, with why.
# usage: tools/coverage.sh [BUILD_DIR] [JOBS]    (default build-coverage, 4)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test
dir=${1:-build-coverage}
jobs=${2:-4}

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="--coverage" -DZZP_BUILD_UI=OFF \
  -DZZP_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs"
find "$dir" -name '*.gcda' -delete
ctest --test-dir "$dir" -j"$jobs" --output-on-failure >/dev/null
gcovr --root . --object-directory "$dir" --filter 'core/' --filter 'scores/' --filter 'host/' \
  --exclude-throw-branches --exclude-unreachable-branches --branches
