#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the tree and checks it with lintian.
# usage: tools/make-package.sh [BUILD_DIR]   (default build-package; the
# package is written there as zingzingpom_VERSION_ARCH.deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
bash tools/install-deps.sh --package
mkdir -p "$build"
# The build's own output is kept, and shown only when a step fails.
log=$(realpath "$build")/make-package.log
quiet() { "$@" >>"$log" 2>&1 || { cat "$log"; echo "make-package: failed: $*" >&2; exit 1; }; }
: >"$log"

# Debian's compiler flags, hardening included, and its layout for games: the
# program in /usr/games, its data in /usr/share.
debian_flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
quiet cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(debian_flags LDFLAGS)" -DZZP_BUILD_TESTS=OFF -DZZP_BUILD_BENCH=OFF
quiet cmake --build "$build" -j"$(nproc)"
rm -f "$build"/*.deb
quiet cpack --config "$build/CPackConfig.cmake" -B "$build"
deb=$(ls "$build"/zingzingpom_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Section Depends
# Errors and warnings fail the build; lintian's notes are shown.
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "lintian: clean"
