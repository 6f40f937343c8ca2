#!/usr/bin/env bash
# Takes resources/screenshot.png: the window as it opens, under Xvfb with the Tahoma of
# fonts-wine. There is no window manager there, so the picture shows the client area only.
# Usage: scripts/screenshot.sh [build directory, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/src/Rekursion" ] && [ -x "$build/tools/grab_window" ] ||
  cmake --build "$build" --target Rekursion grab_window

export QT_QPA_PLATFORM=xcb FONTCONFIG_FILE=$PWD/tests/gui/fonts.conf LC_ALL=C.UTF-8
scripts/with-xvfb.sh bash -c '
  set -euo pipefail
  "$1/src/Rekursion" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class "^Rekursion$")
  sleep 0.5
  "$1/tools/grab_window" "$window" resources/screenshot.png
' screenshot "$build"
echo "resources/screenshot.png written"
