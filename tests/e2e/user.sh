# shellcheck shell=bash disable=SC2034,SC2154 # sourced: the caller sets $program and $form and uses the centres
# Sourced by the end-to-end scripts: a user at the real executable, through xdotool and xclip.
# Needs an X server without a window manager. Expects $program and $form (the GUI.ui).

pid=
holder=
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  exit 1
}
step() { echo "--- $*"; }

# poll <seconds> <command...>: retries the command every tenth of a second until it succeeds.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Client-area centre of a control, from the form description: "x y".
centre() { "$(dirname "${BASH_SOURCE[0]}")/../../scripts/form-centre.sh" "$form" "$1"; }
read -ra A <<<"$(centre Edit1)"
read -ra B <<<"$(centre Edit2)"
read -ra C <<<"$(centre Edit3)"
read -ra HOFSTADTER <<<"$(centre Button1)"
read -ra KAPITAL <<<"$(centre Button2)"
read -ra GGT <<<"$(centre Button3)"
read -ra PALINDROM <<<"$(centre Button4)"
[ "${#PALINDROM[@]}" -eq 2 ] || fail "no geometry for the buttons in $form"

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
alive() { kill -0 "$pid" 2>/dev/null; }

start() {
  "$program" &
  pid=$!
  main=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --class '^Rekursion$') ||
    fail "no window of class Rekursion appeared"
  if [ -n "$holder" ]; then
    kill "$holder"
    wait "$holder" 2>/dev/null
    holder=
  fi
}

# Keeps a client on the server until the next start: left without clients the server resets,
# and a connection made during the reset fails. xprop -spy prints once it is connected.
hold_server() {
  local out
  out=$(mktemp)
  xprop -root -spy CUT_BUFFER0 >"$out" 2>&1 &
  holder=$!
  poll 30 test -s "$out" || fail "xprop did not connect to hold the server"
  rm -f "$out"
}

click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }

# set_field <x y> <text>: replaces the field's whole text.
set_field() {
  click "$1" "$2"
  poll 5 focused "$main" || fail "the main window did not take the focus"
  xdotool key ctrl+a BackSpace
  [ -z "$3" ] || xdotool type -- "$3"
}

# box <caption>: waits for a window of that caption other than the main window, focused, and
# prints its id.
box() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name "^$1\$") ||
    fail "no window captioned $1 appeared"
  [ "$id" != "$main" ] || fail "the window captioned $1 is the main window"
  poll 5 focused "$id" || fail "the window captioned $1 did not take the focus"
  echo "$id"
}

# The result field's text, read through the clipboard (select all, copy, xclip). The
# clipboard first holds a marker, so a copy that did not happen (input still held off, for
# instance) is retried instead of reading an old text.
result() {
  local marker="marker $RANDOM$RANDOM" text deadline=$((SECONDS + 30))
  printf %s "$marker" | xclip -selection clipboard >/dev/null 2>&1
  while :; do
    # shellcheck disable=SC2046 # the centre is two words
    click $(centre Edit4)
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$text" != "$marker" ] && { printf %s "$text"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}

# wait_exit <seconds>: the program must end within that time with exit code 0.
wait_exit() {
  timeout "$1" tail --pid="$pid" -f /dev/null || fail "still running $1 s later"
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
  pid=
}
