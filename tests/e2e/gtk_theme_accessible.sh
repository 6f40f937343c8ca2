#!/usr/bin/env bash
# The accessibility tree under GTK's platform theme, as GNOME users often set it
# (QT_QPA_PLATFORMTHEME=gtk3): the program on X11 in a D-Bus session of its own, whose
# accessibility bus is started first, read through pyatspi (atspi_tree.py). The theme must
# really be loaded: without its plugin Qt would fall back silently, and the tree be there anyway.
# Usage: gtk_theme_accessible.sh <Rekursion>   (under an X server, e.g. scripts/with-xvfb.sh)
set -uo pipefail
program=$1
here=$(dirname "$0")

# shellcheck disable=SC2016 # expanded by the inner shell
session='dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    { echo "FAIL: no accessibility bus" >&2; exit 1; }
  "$1" & pid=$!
  "$2" || { kill "$pid"; exit 1; }
  grep -q "/platformthemes/libqgtk3.so" "/proc/$pid/maps" ||
    { echo "FAIL: the GTK platform theme is not loaded" >&2; kill "$pid"; exit 1; }
  kill -0 "$pid" || { echo "FAIL: the program ended" >&2; exit 1; }
  kill "$pid"; wait "$pid"; [ $? -eq 143 ]'
env -u NO_AT_BRIDGE QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  timeout 120 dbus-run-session -- bash -c "$session" - "$program" "$here/atspi_tree.py" \
  2> >(grep -v '^dbus-daemon' >&2) || { echo "FAIL: the accessibility tree under GTK's theme" >&2; exit 1; }
echo "PASS: under GTK's platform theme the window and its buttons are on the accessibility bus"
