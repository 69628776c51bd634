# Sourced by the benchmarks that run the whole program. bench_prepare NAME
# SENSORS PERIOD makes the working folder $work (mktemp, named after NAME)
# with a settings file for SENSORS (1..4) Evaluators on COM1.. that log into
# it and start by themselves, the display refreshed every PERIOD ms, and a
# 1280 x 1024 offscreen screen in screen.json; bench_start_logger starts the
# logger there. On the way out every process in $pids and $logger_pid ends,
# and the folder goes.
bench_cleanup() {
  if [ -n "$logger_pid" ]; then kill "$logger_pid" 2>/dev/null || true; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

bench_prepare() {
  local name="$1" sensors="$2" period="$3" n
  work="$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")"
  pids=()
  logger_pid=""
  trap bench_cleanup EXIT
  trap 'exit 130' INT TERM
  {
    printf '[Vesk-Logger_4]\r\nmax_sensors= %d\r\nautostart=1\r\nupd_periode= %s\r\n' "$sensors" "$period"
    printf 'eventfile_ena= 1\r\nevtpath=%s/\r\nxy_tha=1\r\nxy_tmv=1\r\nxy_theff=1\r\nxy_theff_AC=1\r\n' "$work"
    printf 'scale_polar_a= .03\r\nscale_polar_t= 1\r\n'
    for n in $(seq "$sensors"); do
      printf 'comport %d= %d\r\nlocation %d=Engine%d\r\nlogpath %d=%s/\r\n' "$n" "$n" "$n" "$n" "$n" "$work"
    done
  } >"$work/Vesk-Logger_4.ini"
  printf '{"screens":[{"name":"bench","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' \
    >"$work/screen.json"
}

# The logger in the working folder, headless unless QT_QPA_PLATFORM says otherwise.
bench_start_logger() {
  cd "$work"
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen:configfile=$work/screen.json}" "$1" >/dev/null 2>&1 &
  logger_pid=$!
}
