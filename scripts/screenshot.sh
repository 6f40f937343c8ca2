#!/usr/bin/env bash
# Takes resources/screenshot.png: the window after a recursive "Kapital" (A 1000, B 5, C 2)
# under German settings, under Xvfb with the Tahoma of fonts-wine. There is no window manager
# there, so the picture shows the client area only. Then docs/images/ablauf.png and
# docs/images/wachstum.png, the other two windows after a recursive "Kapital" (C 10000), "Ablauf"
# and "Vergleichen" three steps on, and "Wachstum …" (tools/window_pictures).
# Usage: scripts/screenshot.sh [build directory, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/src/Rekursion" ] && [ -x "$build/tools/grab_window" ] &&
  [ -x "$build/tools/window_pictures" ] ||
  cmake --build "$build" --target Rekursion grab_window window_pictures

export QT_QPA_PLATFORM=xcb FONTCONFIG_FILE=$PWD/tests/gui/fonts.conf LC_ALL=de_DE.UTF-8
scripts/with-xvfb.sh bash -c '
  set -euo pipefail
  "$1/src/Rekursion" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class "^Rekursion$")
  # click_on <control>: a click on the centre of a control of the form description.
  click_on() {
    read -r x y <<<"$(scripts/form-centre.sh src/GUI.ui "$1")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
  }
  # type_into <field> <text>
  type_into() {
    click_on "$1"
    sleep 0.2
    xdotool type -- "$2"
  }
  type_into Edit1 1000
  type_into Edit2 5
  type_into Edit3 2
  click_on Button2
  timeout 30 xdotool search --sync --onlyvisible --name "^Nachfrage$" >/dev/null
  # Yes is the default button.
  xdotool key Return
  sleep 1
  xdotool mousemove --window "$window" 260 200
  "$1/tools/grab_window" "$window" resources/screenshot.png
' screenshot "$build"
mkdir -p docs/images
# The windows' choices as they are at first, whatever this user chose before, and kept from them.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config scripts/with-xvfb.sh "$build/tools/window_pictures" \
  docs/images/ablauf.png docs/images/wachstum.png
echo "resources/screenshot.png, docs/images/ablauf.png and docs/images/wachstum.png written"
