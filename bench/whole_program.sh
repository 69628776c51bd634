#!/usr/bin/env bash
# The whole program under load: four simulated Evaluators at the full line
# rate of 38400 baud, the display refreshed every 100 ms, logs and the
# all-events file written, for DURATION seconds (default 60). Reports the
# logger's CPU time per wall time (share of one core), its wake-ups per second
# (voluntary context switches of all its threads) and its peak memory.
# Targets: under 5 % of one core, under 250 MB. Runs headless on the
# offscreen platform (1280 x 1024), which still paints every widget into
# memory; QT_QPA_PLATFORM may name another platform.
# MODBUS=1 adds the Modbus TCP export at its fastest refresh (300 ms, every
# block group on) to the libmodbus test server, and counts the blocks written.
# LATENCY=1 puts bench_log_latency in place of sensor 1's socat pair: it
# marks about two value frames a second and times each from its arrival at
# the logger's port to its log line (target: at most 100 ms).
# LOGGER names the logger to measure (default: this checkout's build).
# LOGGER_B=<path> measures a second build in the same run: ROUNDS rounds
# (default 2) of A then B, alternating, each of DURATION seconds, then the
# medians of both and the ratio A / B of CPU time and of wake-ups.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build" >/dev/null

duration="${DURATION:-60}"
period="${UPD_PERIODE:-100}"  # display period in ms
sim="$top/build/tools/evaluator-sim/evaluator-sim"
modbus_server="$top/build/tests/modbus_test_server"
modbus="${MODBUS:-0}"
latency="${LATENCY:-0}"
meter="$top/build/bench/bench_log_latency"
logger_a="${LOGGER:-$top/build/Vesk-Logger_4}"
logger_b="${LOGGER_B:-}"
rounds="${ROUNDS:-2}"

# One measured run of the logger given; prints "cpu wakeups mem_mb records
# blocks", then with LATENCY=1 "median p95 max marked lost" of the latency
# in ms, else "- - - 0 0".
run_once() (
  local logger="$1"
  # shellcheck source=bench/program_setup.sh
  . "$top/bench/program_setup.sh"
  bench_prepare vesk-bench 4 "$period"

  if [ "$modbus" = 1 ]; then
    # The server runs until it is killed on the way out.
    mkfifo "$work/modbus.in"
    "$modbus_server" --port-file "$work/modbus.port" <"$work/modbus.in" >"$work/modbus.log" 2>&1 &
    pids+=($!)
    exec 3>"$work/modbus.in"
    for _ in $(seq 100); do [ -s "$work/modbus.port" ] && break; sleep 0.1; done
    [ -s "$work/modbus.port" ] || { echo "whole_program: the Modbus test server did not start" >&2; exit 1; }
    {
      printf 'IPAdr=127.0.0.1\r\nIPport= %s\r\nIPAutoC= 1\r\nIPenaTRS= 1\r\nIPsysstat= 1\r\nIPpolar= 1\r\n' \
        "$(cat "$work/modbus.port")"
      printf 'REGBase= 1000\r\nIPRefresh= 2\r\n'
    } >>"$work/Vesk-Logger_4.ini"
  fi

  # The simulators start after the logger, so their first frames (ident and
  # parameters, which open the logs) reach it.
  mkdir -p "$work/ports"
  for n in 1 2 3 4; do
    if [ "$n" = 1 ] && [ "$latency" = 1 ]; then
      "$meter" "$work/ports/COM1" "$work/sim1" "$work/Engine1" >"$work/latency.txt" &
    else
      socat pty,raw,echo=0,link="$work/ports/COM$n" pty,raw,echo=0,link="$work/sim$n" &
    fi
    pids+=($!)
  done
  for _ in $(seq 100); do
    ready=1
    for n in 1 2 3 4; do [ -e "$work/ports/COM$n" ] && [ -e "$work/sim$n" ] || ready=0; done
    [ "$ready" = 1 ] && break
    sleep 0.1
  done

  bench_start_logger "$logger"
  for _ in $(seq 300); do
    started="$(grep -c 'Measure started' "$work/QX_all_events.txt" 2>/dev/null || true)"
    [ "${started:-0}" -ge 4 ] && break
    sleep 0.1
  done
  for n in 1 2 3 4; do
    # shellcheck disable=SC2086
    "$sim" "$work/sim$n" --alarm-word 20 --cylinders $((4 + 2 * n)) ${SIM_ARGS:-} >"$work/sim$n.log" 2>&1 &
    pids+=($!)
  done

  # CPU ticks (user + system) of the logger, from /proc/<pid>/stat; its
  # voluntary context switches, summed over its threads.
  ticks() { awk '{ print $14 + $15 }' "/proc/$logger_pid/stat"; }
  wakeups() { cat /proc/"$logger_pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'; }
  records() { cat "$work"/Engine*/*.xlg 2>/dev/null | grep -c '^<REC1> ' || true; }
  blocks() { if [ "$modbus" = 1 ]; then grep -c '^request 16 ' "$work/modbus.log" || true; else echo 0; fi; }
  marks() { if [ "$latency" = 1 ]; then wc -l <"$work/latency.txt"; else echo 0; fi; }
  hz="$(getconf CLK_TCK)"
  sleep 2  # let the links fill up before measuring
  t0="$(date +%s.%N)"
  c0="$(ticks)"
  w0="$(wakeups)"
  r0="$(records)"
  b0="$(blocks)"
  m0="$(marks)"
  sleep "$duration"
  c1="$(ticks)"
  w1="$(wakeups)"
  r1="$(records)"
  b1="$(blocks)"
  t1="$(date +%s.%N)"
  peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$logger_pid/status")"
  kill -0 "$logger_pid" || { echo "whole_program: the logger ended during the run" >&2; exit 1; }
  lat="- - - 0 0"
  if [ "$latency" = 1 ]; then
    lat="$(tail -n +"$((m0 + 1))" "$work/latency.txt" | sort -g | awk '
      $1 == "lost" { lost++; next }
      { v[++n] = $1 }
      END {
        if (n == 0) { printf "- - - 0 %d\n", lost; exit }
        p95 = int(0.95 * n + 0.999); if (p95 < 1) p95 = 1
        med = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "%.1f %.1f %.1f %d %d\n", med, v[p95], v[n], n, lost
      }')"
  fi
  awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v kb="$peak_kb" \
    -v r="$((r1 - r0))" -v b="$((b1 - b0))" -v lat="$lat" \
    'BEGIN { printf "%.2f %.0f %.1f %d %d %s\n", 100 * c / hz / (t1 - t0), w / (t1 - t0), kb / 1024, r, b, lat }'
)

report() {  # name, what run_once printed
  local name="$1" cpu wk mem rec blk med p95 max n lost
  read -r cpu wk mem rec blk med p95 max n lost <<<"$2"
  echo "  $name: CPU ${cpu} % of one core, ${wk} wake-ups/s, peak ${mem} MB, ${rec} REC1 records logged$([ "$modbus" = 1 ] && echo ", ${blk} Modbus blocks written")"
  if [ "$latency" = 1 ]; then
    echo "    frame to log line: median ${med} ms, 95 % within ${p95} ms, longest ${max} ms, of ${n} marked frames; ${lost} lost"
  fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

modbus_text=""
[ "$modbus" = 1 ] && modbus_text=", Modbus export every 300 ms"
echo "whole program, 4 Evaluators at 38400 baud, upd_periode ${period} ms${modbus_text}, ${duration} s per run:"

if [ -z "$logger_b" ]; then
  result="$(run_once "$logger_a")"
  report "$logger_a" "$result"
  read -r cpu _ mem _ blk _ _ max n lost <<<"$result"
  if [ "$modbus" = 1 ]; then
    echo "  Modbus blocks expected: one per 300 ms tick: $((duration * 1000 / 300))"
    [ "$blk" -gt 0 ] || { echo "  the Modbus export wrote nothing"; exit 1; }
  fi
  echo "  targets: CPU < 5 % of one core, peak memory < 250 MB$([ "$latency" = 1 ] && echo ", every marked frame logged within 100 ms")"
  awk -v cpu="$cpu" -v mem="$mem" 'BEGIN { exit !(cpu < 5 && mem < 250) }' || { echo "  over target"; exit 1; }
  if [ "$latency" = 1 ]; then
    awk -v max="$max" -v n="$n" -v lost="$lost" 'BEGIN { exit !(n > 0 && lost == 0 && max <= 100) }' ||
      { echo "  over target"; exit 1; }
  fi
  exit 0
fi

results_a=()
results_b=()
for round in $(seq "$rounds"); do
  results_a+=("$(run_once "$logger_a")")
  report "A $round ($logger_a)" "${results_a[-1]}"
  results_b+=("$(run_once "$logger_b")")
  report "B $round ($logger_b)" "${results_b[-1]}"
done
column() { local k="$1"; shift; printf '%s\n' "$@" | awk -v k="$k" '{ print $k }' | median; }
cpu_a="$(column 1 "${results_a[@]}")"
cpu_b="$(column 1 "${results_b[@]}")"
wk_a="$(column 2 "${results_a[@]}")"
wk_b="$(column 2 "${results_b[@]}")"
echo "  medians: A ${cpu_a} % and ${wk_a} wake-ups/s, B ${cpu_b} % and ${wk_b} wake-ups/s"
if [ "$latency" = 1 ]; then
  lat_a="$(column 6 "${results_a[@]}")"
  lat_b="$(column 6 "${results_b[@]}")"
  max_a="$(column 8 "${results_a[@]}")"
  max_b="$(column 8 "${results_b[@]}")"
  echo "  medians of frame to log line: A ${lat_a} ms (longest ${max_a} ms), B ${lat_b} ms (longest ${max_b} ms)"
fi
awk -v a="$cpu_a" -v b="$cpu_b" -v wa="$wk_a" -v wb="$wk_b" \
  'BEGIN { printf "  ratio A / B: CPU time %.2f, wake-ups %.2f\n", (b > 0 ? a / b : 0), (wb > 0 ? wa / wb : 0) }'
