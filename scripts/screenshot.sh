#!/usr/bin/env bash
# Takes resources/screenshot.png: the window after a recursive "Kapital" (A 1000, B 5, C 2)
# under German settings, under Xvfb with the Tahoma of fonts-wine. There is no window manager
# there, so the picture shows the client area only.
# Usage: scripts/screenshot.sh [build directory, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/src/Rekursion" ] && [ -x "$build/tools/grab_window" ] ||
  cmake --build "$build" --target Rekursion grab_window

export QT_QPA_PLATFORM=xcb FONTCONFIG_FILE=$PWD/tests/gui/fonts.conf LC_ALL=de_DE.UTF-8
scripts/with-xvfb.sh bash -c '
  set -euo pipefail
  "$1/src/Rekursion" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class "^Rekursion$")
  # type_into <x y> <text>: clicks the field at that client-area centre and types.
  type_into() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.2
    xdotool type -- "$3"
  }
  type_into 68 34 1000
  type_into 68 66 5
  type_into 68 98 2
  # The button "Kapital".
  xdotool mousemove --window "$window" 180 64 click 1
  timeout 30 xdotool search --sync --onlyvisible --name "^Nachfrage$" >/dev/null
  # Yes is the default button.
  xdotool key Return
  sleep 1
  xdotool mousemove --window "$window" 260 200
  "$1/tools/grab_window" "$window" resources/screenshot.png
' screenshot "$build"
echo "resources/screenshot.png written"
