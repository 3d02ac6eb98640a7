#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own, with no window manager, large
# enough for the game's windows at device pixel ratio 2.
# usage: on_private_x.sh COMMAND [ARG...]
set -euo pipefail
. "$(dirname "$0")/../../tools/private-desktop.sh" 2560x2048
"$@"
