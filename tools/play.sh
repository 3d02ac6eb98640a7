#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZZP_BUILD_TESTS=OFF -DZZP_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"
exec build/app/zingzingpom "$@"
