#!/usr/bin/env bash
# The real executable on an X server: it shows its window captioned "Übungen Rekursion" where
# and as large as the form description places it (no window manager, so frame and client
# coincide), closes on a close request and exits with code 0.
# Usage: start_and_close.sh <Rekursion> <close_window> <GUI.ui>
set -uo pipefail
program=$1 close=$2 form=$3
read -r x y width height <<<"$("$(dirname "$0")/../../scripts/form-rect.sh" "$form" Form1)"

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null; exit 1; }

"$program" & pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class '^Rekursion$') ||
  fail "no window of class Rekursion appeared"

# xprop writes the name in the locale's encoding; the calling shell may have none.
caption=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)
[ "$caption" = '_NET_WM_NAME(UTF8_STRING) = "Übungen Rekursion"' ] || fail "caption: $caption"

info=$(xwininfo -id "$window")
for expected in "Absolute upper-left X:  $x" "Absolute upper-left Y:  $y" "Width: $width" "Height: $height"; do
  grep -qxF "  $expected" <<<"$info" || fail "expected '$expected' in: $info"
done

"$close" "$window" || fail "could not send the close request"
timeout 30 tail --pid="$pid" -f /dev/null || fail "still running after the close request"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "PASS: window shown at $x, $y, $width x $height, closed on request, exit code 0"
