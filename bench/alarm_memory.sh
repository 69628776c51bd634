#!/usr/bin/env bash
# Memory of the whole program while a main alarm stays unconfirmed: the alarm
# window blinks and sounds for DURATION seconds (default 1800) and nobody
# confirms it. Reports the logger's resident memory (VmRSS) EARLY seconds
# after the start (default 120) and at the end, with a line every 5 minutes.
# Target: the end within 2 MB of the early figure.
# SENSORS simulated Evaluators (default 1, at most 4) send at the full line
# rate; the first raises a main alarm (DC) for the last 10 s of every 60 s.
# The strip charts gain a point per UPD_PERIODE ms (default 1000) and keep
# them, so a short period adds the charts' own growth to the figures.
# Headless on the offscreen platform (1280 x 1024), which still paints every
# widget; LOGGER and SIM name other binaries (then nothing is built).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${LOGGER:-}" ] || [ -z "${SIM:-}" ]; then
  "$top/scripts/build" Vesk-Logger_4 evaluator-sim >/dev/null
fi

duration="${DURATION:-1800}"
early="${EARLY:-120}"
sensors="${SENSORS:-1}"
period="${UPD_PERIODE:-1000}"
sim="${SIM:-$top/build/tools/evaluator-sim/evaluator-sim}"
logger="${LOGGER:-$top/build/Vesk-Logger_4}"
# shellcheck source=bench/program_setup.sh
. "$top/bench/program_setup.sh"
bench_prepare vesk-alarm-bench "$sensors" "$period"

mkdir -p "$work/ports"
for n in $(seq "$sensors"); do
  alarm=""
  [ "$n" = 1 ] && alarm="--alarm-every 60"
  # shellcheck disable=SC2086
  "$sim" --pty "$work/ports/COM$n" --alarm-word 20 --cylinders $((4 + 2 * n)) $alarm >"$work/sim$n.log" 2>&1 &
  pids+=($!)
done
for _ in $(seq 100); do
  ready=1
  for n in $(seq "$sensors"); do [ -e "$work/ports/COM$n" ] || ready=0; done
  [ "$ready" = 1 ] && break
  sleep 0.1
done

bench_start_logger "$logger"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$logger_pid/status"; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
early_kb=""
for ((t = 1; t <= duration; t++)); do
  sleep 1
  kill -0 "$logger_pid" 2>/dev/null || { echo "alarm_memory: the logger ended during the run" >&2; exit 1; }
  [ "$t" = "$early" ] && early_kb="$(rss_kb)"
  ((t % 300 == 0)) && echo "  after $((t / 60)) min: VmRSS $(mb "$(rss_kb)") MB"
done
end_kb="$(rss_kb)"

if ! grep -q 'Main Alarm DC ON' "$work/QX_all_events.txt"; then
  echo "alarm_memory: no main alarm was raised" >&2
  exit 1
fi
echo "whole program, $sensors Evaluator(s), upd_periode $period ms, main alarm unconfirmed for $duration s:"
printf '  %-22s %s MB\n' "VmRSS after $early s:" "$(mb "${early_kb:-0}")" \
  "VmRSS after $duration s:" "$(mb "$end_kb")" "growth:" "$(mb $((end_kb - ${early_kb:-0})))"
echo "  (target: growth < 2 MB)"
[ -n "$early_kb" ] && [ $((end_kb - early_kb)) -lt 2048 ] || { echo "  over target"; exit 1; }
