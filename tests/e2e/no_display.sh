#!/usr/bin/env bash
# Without a display the program says so in one line on standard error and exits with code 1,
# for no DISPLAY at all, for one that names no X server, and with the X11 platform asked for.
# Usage: no_display.sh <Rekursion>
set -uo pipefail
program=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

# An X display number that no server on this machine listens on.
free=4711
while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done

# expect <what> <line on standard error> <environment assignments...>
expect() {
  local what=$1 line=$2 err status
  shift 2
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 10 "$program" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "$what: exit code $status, standard error: $err"
  [ "$err" = "$line" ] || fail "$what: standard error is '$err', expected '$line'"
  echo "ok: $what"
}

expect "no DISPLAY" "Rekursion: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt)"
expect "an empty DISPLAY" "Rekursion: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt)" DISPLAY=
expect "a DISPLAY without a server" \
  "Rekursion: keine grafische Anzeige gefunden (DISPLAY=:$free ist nicht erreichbar)" DISPLAY=":$free"
expect "the X11 platform asked for" \
  "Rekursion: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt)" QT_QPA_PLATFORM=xcb
echo "PASS: no display, one line on standard error, exit code 1"
