#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a Wayland session the game runs through Xwayland when Xwayland is there,
# natively when it is not or when the player asks for Wayland: its title
# window and main window are then Xwayland's or Wayland's own windows, and
# closing the main window ends the game cleanly either way.
# usage: wayland_session.sh GAME
set -euo pipefail
. "$(dirname "$0")/wayland_kit.sh" "$1"
start_sway

# "WHAT|SHELL|ENVIRONMENT...": the shell sway names the game's windows by.
cases=(
  "a Wayland session with Xwayland|xwayland|"
  "a Wayland session named by its type alone|xwayland|-u WAYLAND_DISPLAY XDG_SESSION_TYPE=wayland"
  "native Wayland asked for|xdg_shell|QT_QPA_PLATFORM=wayland"
  "no Xwayland|xdg_shell|DISPLAY="
)
for case in "${cases[@]}"; do
  IFS='|' read -r what shell environment <<<"$case"
  # shellcheck disable=SC2086 # the environment is words
  open_game $environment
  await "the title window ($what)" has_view "$shell true Form2"
  wtype -k space
  await "the main window ($what)" has_view "$shell true Zing!Zing!Pom"
  swaymsg -q '[title="^Zing!Zing!Pom$"] kill'
  game_status || fail "the game ended with status $? ($what)"
  echo "$what: the game's windows are $shell's"
done
