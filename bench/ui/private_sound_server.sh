# SPDX-License-Identifier: MIT
# Sourced by the benchmarks once tools/private-desktop.sh has made $work: a
# sound server of their own with a null sink, as on a desktop with nothing
# plugged in. Sets pulse_pid (for the caller's on_exit) and PULSE_SERVER.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
  -L "module-null-sink sink_name=bench" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse-native" 2>"$work/pulse.log" &
pulse_pid=$!
export PULSE_SERVER=unix:$work/pulse-native
for _ in $(seq 200); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || { echo "the sound server did not start:" >&2; cat "$work/pulse.log" >&2; exit 1; }
