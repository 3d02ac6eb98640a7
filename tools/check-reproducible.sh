#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the package twice, as two machines would, and checks that the .debs
# are the same byte for byte. The second build lies deeper (another build
# path) and runs in the players' Japanese with Estonian numbers and sorting
# (a decimal comma, and z sorted after s), another time zone and another
# umask; the first in C.UTF-8, UTC and umask 022.
# usage: tools/check-reproducible.sh [BUILD_DIR]   (default build-package;
# the first build is left there, the second in BUILD_DIR/elsewhere)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
bash tools/install-deps.sh --package

(umask 022 && env -u LANG -u LANGUAGE LC_ALL=C.UTF-8 TZ=UTC bash tools/make-package.sh "$build")
# TZ in POSIX form needs no tzdata.
(umask 002 && env -u LC_ALL LANG=ja_JP.UTF-8 LC_NUMERIC=et_EE.UTF-8 LC_COLLATE=et_EE.UTF-8 TZ=JST-9 \
  bash tools/make-package.sh "$build/elsewhere")

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
differ=0
for deb in "$build"/*_"$arch".deb; do
  again=$build/elsewhere/${deb##*/}
  if cmp -s "$deb" "$again"; then
    echo "the same: ${deb##*/}"
  else
    echo "DIFFERS: ${deb##*/} (diffoscope $deb $again shows how)" >&2
    differ=1
  fi
done
[[ $differ -eq 0 ]] || exit 1
echo "check-reproducible: both builds gave the same packages"
