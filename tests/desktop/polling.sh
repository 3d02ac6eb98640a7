# SPDX-License-Identifier: MIT
# Sourced by the desktop kits: waiting on a condition by polling it, so that
# no fixed delay is guessed.

# Polls a condition until it holds, for at most SECONDS however long each try
# takes: a try that waits itself, or tools slowed by a busy machine, count
# against the bound, which a count of tries would let grow without end.
# Fails quietly when the condition never holds.
within() {
  local deadline=$(($(microseconds) + $1 * 1000000)); shift
  until "$@"; do
    (($(microseconds) < deadline)) || return 1
    sleep 0.05
  done
}
# EPOCHREALTIME has the locale's decimal separator: a comma in de_DE.
microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }
