#!/usr/bin/env bash
# Without a display Qt can use the program says so in one line on standard error and exits
# with code 1: no DISPLAY at all, one that names no X server, a screen the server lacks, a
# screen of 8-bit colour (where Qt would crash painting), with the X11 platform asked for, and
# a WAYLAND_DISPLAY or a Wayland session where no compositor listens, alone or beside X11.
# Usage: no_usable_display.sh <Rekursion>
set -uo pipefail
program=$1
with_xvfb=$(dirname "$0")/../../scripts/with-xvfb.sh

fail() { echo "FAIL: $*" >&2; exit 1; }

# An X display number that no server on this machine listens on.
free=4711
while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
# A runtime directory of its own, where no compositor listens.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
nowhere="XDG_RUNTIME_DIR=$runtime"

# expect <what> <Xvfb screen, or - for no server> <DISPLAY, or - for none> <reason in the line>
#        [environment assignments...]
# In DISPLAY and the reason, @ stands for the display of the server started for the row.
expect() {
  local what=$1 screen=$2 display=$3 reason=$4 run err status
  shift 4
  # shellcheck disable=SC2016 # expanded by the inner shell, where the server's DISPLAY is set
  run='display=${1//@/${DISPLAY:-}}; shift
       if [ "$display" = - ]; then set -- -u DISPLAY "$@"; else set -- DISPLAY="$display" "$@"; fi
       exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"'
  local command=(bash -c "$run" - "$display" "$@" timeout 10 "$program")
  [ "$screen" = - ] || command=("$with_xvfb" -s "-screen 0 $screen" "${command[@]}")
  err=$(env -u DISPLAY "${command[@]}" 2>&1 >/dev/null)
  status=$?
  local line="Rekursion: keine grafische Anzeige gefunden ($reason)"
  [ "$status" -eq 1 ] || fail "$what: exit code $status, standard error: $err"
  # The server's display number, as the program named it.
  [[ "$err" =~ ^Rekursion:\ .*DISPLAY=:([0-9]+) ]] && line=${line//@/:${BASH_REMATCH[1]}}
  [ "$err" = "$line" ] || fail "$what: standard error is '$err', expected '$line'"
  echo "ok: $what"
}

expect "no DISPLAY" - - "DISPLAY ist nicht gesetzt"
expect "an empty DISPLAY beside a server" 1280x1024x24 "" "DISPLAY ist nicht gesetzt"
expect "a DISPLAY without a server" - ":$free" "DISPLAY=:$free ist nicht erreichbar"
expect "a screen the server lacks" 1280x1024x24 "@.3" "DISPLAY=@.3 ist nicht erreichbar"
expect "an 8-bit screen" 1280x1024x8 "@" "DISPLAY=@ hat nur 8 Bit Farbtiefe, nötig sind 15"
expect "the X11 platform asked for" - - "DISPLAY ist nicht gesetzt" QT_QPA_PLATFORM=xcb
expect "the X11 platform on an 8-bit screen" 1280x1024x8 "@" \
  "DISPLAY=@ hat nur 8 Bit Farbtiefe, nötig sind 15" QT_QPA_PLATFORM=xcb
expect "a WAYLAND_DISPLAY naming no compositor" - - \
  "WAYLAND_DISPLAY=wayland-none ist nicht erreichbar, DISPLAY ist nicht gesetzt" \
  "$nowhere" WAYLAND_DISPLAY=wayland-none
expect "a WAYLAND_DISPLAY path naming no compositor" - - \
  "WAYLAND_DISPLAY=$runtime/none ist nicht erreichbar, DISPLAY ist nicht gesetzt" \
  "$nowhere" WAYLAND_DISPLAY="$runtime/none"
expect "a Wayland session without a compositor" - - \
  "WAYLAND_DISPLAY=wayland-0 ist nicht erreichbar, DISPLAY ist nicht gesetzt" \
  "$nowhere" XDG_SESSION_TYPE=wayland
expect "a WAYLAND_DISPLAY without XDG_RUNTIME_DIR" - - \
  "WAYLAND_DISPLAY=wayland-none ist ohne XDG_RUNTIME_DIR nicht erreichbar, DISPLAY ist nicht gesetzt" \
  -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-none
expect "neither a compositor nor an X server" - ":$free" \
  "WAYLAND_DISPLAY=wayland-none ist nicht erreichbar, DISPLAY=:$free ist nicht erreichbar" \
  "$nowhere" WAYLAND_DISPLAY=wayland-none
expect "the Wayland platform asked for" - ":$free" "WAYLAND_DISPLAY=wayland-none ist nicht erreichbar" \
  "$nowhere" WAYLAND_DISPLAY=wayland-none QT_QPA_PLATFORM=wayland
echo "PASS: no usable display, one line on standard error, exit code 1"
