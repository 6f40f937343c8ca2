#!/usr/bin/env bash
# The real executable on a Wayland compositor without XWayland: a headless Weston of its own,
# on a socket in a private runtime directory, and nothing but WAYLAND_DISPLAY to find it. It
# computes Kapital, driven through the accessibility bus of a D-Bus session of its own.
# Usage: wayland_kapital.sh <Rekursion> <decimal separator the locale writes>
set -uo pipefail
program=$1 decimal=$2
here=$(dirname "$0")

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null
  [ -z "$weston_pid" ] || { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; }
  rm -rf "$runtime"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ ! -f "$runtime/weston.log" ] || tail -5 "$runtime/weston.log" >&2; exit 1; }

socket=rekursion-test
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
# Weston takes its lock file, then listens; the lock comes with the socket's creation.
for _ in $(seq 300); do
  [ -S "$runtime/$socket" ] && [ -e "$runtime/$socket.lock" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start"
  sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston made no socket"

# Inside the D-Bus session: the program with WAYLAND_DISPLAY only, then the driver.
# shellcheck disable=SC2016 # expanded by the inner shell
session='"$1" & pid=$!
  "$2" "$3" || { kill "$pid"; exit 1; }
  kill -0 "$pid" || { echo "FAIL: the program ended" >&2; exit 1; }
  kill "$pid"; wait "$pid"; [ $? -eq 143 ]'
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  timeout 120 dbus-run-session -- bash -c "$session" - "$program" "$here/atspi_kapital.py" "$decimal" \
  2> >(grep -v '^dbus-daemon' >&2) || fail "Kapital on Wayland"
echo "PASS: on Wayland only, Kapital computed through the accessibility bus"
