#!/usr/bin/env bash
# Checks that includes run only downwards through the layers of src, so that no circle can form:
# each layer names the layers it may include, and core, course and funktionen include no Qt.
# Prints every include that breaks the rule and exits with 1 if there is one.
# Usage: scripts/check-layers.sh [src directory, default src]
set -euo pipefail
cd "${1:-$(dirname "$0")/../src}"

# layer: its files, then the layers (first path parts of an include) it may include.
declare -A files=(
  [core]="platform/core"
  [course]="course"
  [funktionen]="funktionen funktionen.h"
  [qt]="platform/qt"
  [pictures]="pictures"
  [windows]="windows"
  [gui]="GUI.h GUI.cpp main.cpp"
)
declare -A allowed=(
  [core]="platform/core"
  [course]="platform/core course"
  [funktionen]="platform/core course funktionen"
  [qt]="platform/core platform/qt"
  [pictures]="platform/core platform/qt course funktionen pictures"
  [windows]="platform/core platform/qt course funktionen pictures windows ui_"
  [gui]="platform/core platform/qt course funktionen pictures windows GUI ui_"
)
without_qt="core course funktionen"

status=0
for layer in "${!files[@]}"; do
  # shellcheck disable=SC2086 # the list of files and folders splits on purpose
  while IFS=: read -r file line include; do
    target=${include#*\"}
    target=${target%%\"*}
    ok=
    for prefix in ${allowed[$layer]}; do
      case $target in "$prefix"/* | "$prefix"*.h) ok=1 ;; esac
    done
    [ -n "$ok" ] || { echo "$file:$line: $layer includes \"$target\""; status=1; }
  done < <(grep -rnE '^#include "' ${files[$layer]} || true)
  if [[ " $without_qt " == *" $layer "* ]]; then
    # shellcheck disable=SC2086
    if grep -rnE '^#include <Q' ${files[$layer]}; then
      echo "$layer includes Qt"
      status=1
    fi
  fi
done
[ "$status" -eq 0 ] && echo "includes run downwards: core < course < funktionen; core < qt; all < pictures < windows < GUI"
exit "$status"
