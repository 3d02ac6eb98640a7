#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's resident memory over a long play, to tell what settles from what
# grows: under a private Xvfb and a private PulseAudio server (a null sink),
# rounds are played one after another (F2, a shot launched and steered, F3
# after every fifth round, the help viewer opened every fiftieth), and every
# 30 s a line gives the rounds played and the resident memory in KiB, whole,
# anonymous (the heap and the windows' images) and file-backed (the program,
# its libraries and fonts as far as they have been read).
# usage: bench/ui/memory_over_play.sh [BUILD_DIR [MINUTES]]   (default: build, 60)
set -euo pipefail
build=$(realpath "${1:-build}")
minutes=${2:-60}
root=$(realpath "$(dirname "$0")/../..")
game=$build/app/zingzingpom
[[ -x $game ]] || { echo "missing $game: build first" >&2; exit 1; }
for tool in pulseaudio pactl xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

. "$root/tools/private-desktop.sh" 1280x1024
pulse_pid= game_pid=
on_exit='kill_own $game_pid $pulse_pid'
. "$root/bench/ui/private_sound_server.sh"

# A table no total beats, so that no entry window stops the rounds; sound on.
mkdir -p "$XDG_DATA_HOME/zingzingpom"
printf '%s\r\n' '30000,"",30000,"",30000,"",30000,"",0' >"$XDG_DATA_HOME/zingzingpom/zpom.ini"
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
until xdotool search --onlyvisible --name '^Form2$' >/dev/null 2>&1; do sleep 0.1; done
xdotool key space
until xdotool search --onlyvisible --name '^Zing!Zing!Pom$' >/dev/null 2>&1; do sleep 0.1; done

kib() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$game_pid/status"; }
report() { echo "$(date -u +%H:%M:%S) rounds $1 rss $(kib VmRSS) anon $(kib RssAnon) file $(kib RssFile) KiB"; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
report 0
end=$((SECONDS + minutes * 60)) next=$((SECONDS + 30)) rounds=0
while ((SECONDS < end)); do
  xdotool key F2
  sleep 1.5
  xdotool key space
  sleep 0.4
  xdotool key Right
  sleep 0.4
  xdotool key Left
  sleep 4
  rounds=$((rounds + 1))
  ((rounds % 5)) || xdotool key F3
  ((rounds % 50)) || xdotool key F1
  if ((SECONDS >= next)); then
    report $rounds
    next=$((SECONDS + 30))
  fi
done
report $rounds
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
