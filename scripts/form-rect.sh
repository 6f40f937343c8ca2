#!/usr/bin/env bash
# Prints "x y width height", a control's rectangle in a .ui form description (the form's own
# Bounds for the form's name). Usage: form-rect.sh <form.ui> <control name>
set -euo pipefail
awk -v want="$2" '
  /<widget / { inside = index($0, "name=\"" want "\"") > 0 }
  inside && match($0, /<(x|y|width|height)>[0-9]+/) {
    split(substr($0, RSTART + 1, RLENGTH - 1), field, ">"); r[field[1]] = field[2]
  }
  inside && /<\/rect>/ { print r["x"], r["y"], r["width"], r["height"]; found = 1; exit }
  END { exit !found }
' "$1"
