#!/usr/bin/env bash
# Start-up and the X11 tests on a machine whose every core is busy, where an X server left
# without clients resets slowly and a connection made meanwhile fails.
#  1. The real executable as the only client of a fresh Xvfb, STARTS times: its window must be
#     mapped, and a close request must end it with exit code 0. Nothing else connects to the
#     server before the program has its own connection (Qt's xcb event thread exists).
#  2. The tests that start their own X server, in LOOPS parallel loops of ROUNDS ctest runs.
# Prints the failures of each part; exits 1 if there was any.
# Usage: x11_under_load.sh <build directory>   (STARTS=200 LOOPS=8 ROUNDS=25 by default)
set -uo pipefail
build=$(cd "$1" && pwd)
program=$build/src/Rekursion
close=$build/tests/e2e/close_window
with_xvfb=$(cd "$(dirname "$0")/../../scripts" && pwd)/with-xvfb.sh
starts=${STARTS:-200} loops=${LOOPS:-8} rounds=${ROUNDS:-25}
for file in "$program" "$close"; do
  [ -x "$file" ] || { echo "x11_under_load: $file is missing: build first" >&2; exit 2; }
done

work=$(mktemp -d)
burners=()
stop() {
  [ "${#burners[@]}" -eq 0 ] || kill "${burners[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
for _ in $(seq "$(nproc)"); do
  while :; do :; done &
  burners+=($!)
done

# Run under with-xvfb.sh, so the server is fresh: prints one line, "ok" or what failed.
one_start() {
  QT_QPA_PLATFORM=xcb "$program" 2>"$work/stderr" &
  local pid=$! deadline=$((SECONDS + 60)) window status
  # Qt's event thread runs once its connection is up; until then the program is alone.
  until grep -qs '^QXcbEventQueue$' /proc/"$pid"/task/*/comm; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "exit code $? before connecting: $(head -n 1 "$work/stderr")"
      return
    fi
    [ "$SECONDS" -lt "$deadline" ] || { kill "$pid"; echo "no X connection within 60 s"; return; }
    sleep 0.05
  done
  window=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class '^Rekursion$') ||
    { kill "$pid" 2>/dev/null; wait "$pid"; echo "window never mapped (exit code $?)"; return; }
  "$close" "$window"
  timeout 30 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "still running after close"; return; }
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] && echo ok || echo "exit code $status after close"
}
export -f one_start
export program close work

echo "1. $starts starts as the only client of a fresh Xvfb, $(nproc) cores busy"
failed_starts=0
for i in $(seq "$starts"); do
  line=$("$with_xvfb" bash -c one_start 2>&1 | tail -n 1)
  if [ "$line" != ok ]; then
    failed_starts=$((failed_starts + 1))
    echo "   start $i: $line"
  fi
done
echo "   $failed_starts of $starts starts failed"

echo "2. ctest -R '_x11\$|^e2e_start_and_close\$' in $loops parallel loops of $rounds"
loop() {
  for round in $(seq "$rounds"); do
    ctest --test-dir "$build" -R '_x11$|^e2e_start_and_close$' --output-on-failure \
      >"$work/loop$1.$round" 2>&1
  done
}
loopers=()
for l in $(seq "$loops"); do
  loop "$l" &
  loopers+=($!)
done
wait "${loopers[@]}"
ran=0 failed_tests=0
for log in "$work"/loop*; do
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log") ||
    { echo "   no summary in ${log##*/}"; failed_tests=$((failed_tests + 1)); continue; }
  read -r failed total <<<"$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1 \2/' <<<"$summary")"
  ran=$((ran + total))
  failed_tests=$((failed_tests + failed))
  [ "$failed" -eq 0 ] || grep -E '\*\*\*Failed|\(Failed\)|Timeout|Exception' "$log" | sed "s/^/   ${log##*/}: /"
done
echo "   $failed_tests of $ran test runs failed"

[ "$failed_starts" -eq 0 ] && [ "$failed_tests" -eq 0 ]
