# SPDX-License-Identifier: MIT
# Sourced by the scripts that start the game, its X server and their helpers
# in the background: they signal only processes this shell started that are
# still there. Bash reaps a background job the moment it ends, and on a busy
# machine its number soon names another process (pid_max is often 32768), so
# a plain kill of a number kept from earlier can hit another test's X server.

# True when PID is a child of this shell (running, or ended and not yet reaped).
own_child() {
  local stat
  [[ -n ${1:-} ]] && stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  read -r _ parent _ <<<"$stat"
  [[ $parent == "$BASHPID" ]]
}

# usage: kill_own [-SIGNAL] PID...   (a PID that is no child of this shell is left alone)
kill_own() {
  local signal=-TERM pid
  if [[ ${1:-} == -* ]]; then signal=$1; shift; fi
  for pid in "$@"; do
    if own_child "$pid"; then kill "$signal" "$pid" 2>/dev/null || true; fi
  done
  return 0
}
