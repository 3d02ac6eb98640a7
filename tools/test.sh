#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the layers and the format, then builds with
# warnings as errors and runs every test: once as the game is shipped (in
# Japanese, ja_JP.UTF-8), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (the kill test among them; in German,
# de_DE.UTF-8; not the long plays on the X server, label play, which judge
# there what the first pass judged); runs the fuzz targets; then builds the
# Debian package and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test
jobs=$(nproc)

# One style for every C++ file (.clang-format); clang-format -i mends a file.
# The list of files holds in a clone and in a tree exported without git.
bash tools/tree-files.sh '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZP_WERROR=ON
cmake --build build-test -j"$jobs"
# Most players run ja_JP.UTF-8, and German writes a decimal comma: each pass
# runs in one of them, so every test but the long X plays runs in both
# without a pass of its own.
LC_ALL=ja_JP.UTF-8 ctest --test-dir build-test --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZZP_SANITIZE=ON -DZZP_BUILD_BENCH=OFF -DZZP_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LC_ALL=de_DE.UTF-8 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE '^play$'

# The fuzz targets, about a minute each, side by side (docs/fuzzing.md).
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZP_FUZZ=ON \
  -DZZP_BUILD_UI=OFF -DZZP_BUILD_TESTS=OFF -DZZP_BUILD_BENCH=OFF
cmake --build build-fuzz -j"$jobs"
bash tools/fuzz.sh build-fuzz 60

# The Debian package builds and lintian finds nothing wrong with it. Its build
# takes the jobs the others take: dpkg-buildpackage would count every
# processor of the machine, also those this run may not use.
DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" bash tools/make-package.sh build-package
