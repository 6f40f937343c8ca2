#!/usr/bin/env bash
# Prints "x y", the centre of a control's rectangle in a .ui form description. Without a
# window manager a window is not framed, so this is also the offset from the window's origin.
# Usage: form-centre.sh <form.ui> <control name>
set -euo pipefail
awk -v want="$2" '
  /<widget / { inside = index($0, "name=\"" want "\"") > 0 }
  inside && match($0, /<(x|y|width|height)>[0-9]+/) {
    split(substr($0, RSTART + 1, RLENGTH - 1), field, ">"); r[field[1]] = field[2]
  }
  inside && /<\/rect>/ { print int(r["x"] + r["width"] / 2), int(r["y"] + r["height"] / 2); found = 1; exit }
  END { exit !found }
' "$1"
