#!/usr/bin/env bash
# Prints "x y", the centre of a control's rectangle in a .ui form description. Without a
# window manager a window is not framed, so this is also the offset from the window's origin.
# Usage: form-centre.sh <form.ui> <control name>
set -euo pipefail
read -r x y width height <<<"$("$(dirname "$0")/form-rect.sh" "$1" "$2")"
echo "$((x + width / 2)) $((y + height / 2))"
