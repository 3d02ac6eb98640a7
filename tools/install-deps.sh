#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, playing, packaging and testing
# need, and only those that are missing.
# usage: tools/install-deps.sh [--package | --desktop | --test]
#   (none)     build and play the game
#   --package  build the game and its Debian package, and check the package
#              (built again under other locales: see locales below)
#   --desktop  only what runs a game already built or installed on a private
#              X server of its own
#   --test     everything: build, package and run every test, in the
#              locales below
set -euo pipefail

build=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-xkb-dev libpulse-dev nlohmann-json3-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
)
package_tools=(dpkg-dev file lintian)
# What debian/ builds and checks the package with, and its build's tests need.
package_tools+=(debhelper blhc libgtest-dev appstream desktop-file-utils fonts-noto-cjk)
desktop_tools=(xvfb xauth x11-utils xdotool imagemagick)
# The locales the tests and the package's second build run in besides
# C.UTF-8: most players' Japanese, and German and Estonian, which write a
# decimal comma. A minimal Debian has none of them: the package locales
# brings their sources, from which localedef builds them.
locales=(ja_JP de_DE et_EE)
need_locales=yes
case ${1:-} in
  '') packages=("${build[@]}") need_locales=no ;;
  --package) packages=("${build[@]}" "${package_tools[@]}" locales) ;;
  --desktop) packages=("${desktop_tools[@]}") need_locales=no ;;
  --test)
    packages=(
      "${build[@]}" "${package_tools[@]}" "${desktop_tools[@]}"
      libgtest-dev libgmock-dev libbenchmark-dev clang-format git python3 gcovr
      pulseaudio pulseaudio-utils openbox x11-xserver-utils
      kwin-x11 kwin-style-breeze mutter dbus-daemon kwin-wayland gnome-shell libglib2.0-bin
      appstream desktop-file-utils fonts-noto-cjk
      sway xwayland wtype jq qt6-wayland
      clang libclang-rt-dev locales
    )
    ;;
  *) echo "usage: $0 [--package | --desktop | --test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
# locale -a spells UTF-8 "utf8".
missing_locales=()
if [[ $need_locales == yes ]]; then
  for locale in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -qx "$locale.utf8" || missing_locales+=("$locale")
  done
fi
[[ ${#missing[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    [[ ${#missing[@]} -eq 0 ]] || echo "These Debian packages are missing: ${missing[*]}" >&2
    [[ ${#missing_locales[@]} -eq 0 ]] || echo "These locales are missing: ${missing_locales[*]/%/.UTF-8}" >&2
    echo "sudo is not installed, so run this as root first:" >&2
    echo "  su -c 'bash $0 ${1:-}'" >&2
    exit 1
  fi
  as_root=(sudo)
fi
# apt-get talks a lot even when quiet: its output is kept and shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
  if ! { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: apt-get failed (its output is above)" >&2
    exit 1
  fi
fi
# localedef adds each to the system's locale archive, where it stays.
for locale in "${missing_locales[@]}"; do
  echo "Generating the locale $locale.UTF-8"
  if ! "${as_root[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8" >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: localedef failed for $locale.UTF-8 (its output is above)" >&2
    exit 1
  fi
done
