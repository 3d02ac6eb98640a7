#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, playing, packaging and testing
# need, and only those that are missing.
# usage: tools/install-deps.sh [--package | --desktop | --test]
#   (none)     build and play the game
#   --package  build the game and its Debian package, and check the package
#   --desktop  only what runs a game already built or installed on a private
#              X server of its own
#   --test     everything: build, package and run every test
set -euo pipefail

build=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-xkb-dev libpulse-dev nlohmann-json3-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
)
package_tools=(dpkg-dev file lintian)
# What debian/ builds and checks the package with, and its build's tests need.
package_tools+=(debhelper blhc libgtest-dev appstream desktop-file-utils fonts-noto-cjk)
desktop_tools=(xvfb xauth x11-utils xdotool imagemagick)
case ${1:-} in
  '') packages=("${build[@]}") ;;
  --package) packages=("${build[@]}" "${package_tools[@]}") ;;
  --desktop) packages=("${desktop_tools[@]}") ;;
  --test)
    packages=(
      "${build[@]}" "${package_tools[@]}" "${desktop_tools[@]}"
      libgtest-dev libgmock-dev libbenchmark-dev clang-format git python3 gcovr
      pulseaudio pulseaudio-utils openbox x11-xserver-utils
      kwin-x11 kwin-style-breeze mutter dbus-daemon
      appstream desktop-file-utils fonts-noto-cjk
      sway xwayland wtype jq qt6-wayland
      clang libclang-rt-dev
    )
    ;;
  *) echo "usage: $0 [--package | --desktop | --test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "sudo is not installed, so install them as root first:" >&2
    echo "  su -c 'apt-get install ${missing[*]}'" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# apt-get talks a lot even when quiet: its output is kept and shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
if ! { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: apt-get failed (its output is above)" >&2
  exit 1
fi
