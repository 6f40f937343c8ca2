#!/usr/bin/env bash
# The command line: "--zoom 200" draws the whole program, its main window included, at twice
# its size, as QT_SCALE_FACTOR=2 does; a command line the program cannot read ends it at once
# with one line on standard error and exit code 2, whether a display is there or not.
# Usage: command_line.sh <Rekursion> <close_window> <GUI.ui>
set -uo pipefail
program=$1 close=$2 form=$3
read -r _ _ width height <<<"$("$(dirname "$0")/../../scripts/form-rect.sh" "$form" Form1)"
pid=
fail() { echo "FAIL: $*" >&2; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }

for arguments in "--zoom" "--zoom 49" "--zoom 401" "--zoom zwei" "--zoom=" "--zoom 200 x" "-x"; do
  # shellcheck disable=SC2086 # the arguments are words
  err=$(DISPLAY= WAYLAND_DISPLAY= timeout 10 "$program" $arguments 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "'$arguments': exit code $status"
  [ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "Aufruf: rekursion \[--zoom 50…400\]" <<<"$err" ||
    fail "'$arguments': $err"
done

"$program" --zoom 200 & pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class '^Rekursion$') ||
  fail "no window of class Rekursion appeared"
info=$(xwininfo -id "$window")
for expected in "Width: $((2 * width))" "Height: $((2 * height))"; do
  grep -qxF "  $expected" <<<"$info" || fail "expected '$expected' in: $info"
done
"$close" "$window" || fail "could not send the close request"
timeout 30 tail --pid="$pid" -f /dev/null || fail "still running after the close request"
wait "$pid" || fail "exit code $?"
echo "PASS: --zoom 200 draws the window at $((2 * width)) x $((2 * height)); bad command lines end with code 2"
