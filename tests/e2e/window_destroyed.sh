#!/usr/bin/env bash
# Another client destroys the main window's X window (xdotool windowclose) rather than asking
# it to close: the program must end with exit code 0, whatever is open over the window. The
# "Ablauf" window destroyed so opens again, working, at the next "Ablauf".
# Usage: window_destroyed.sh <Rekursion> <GUI.ui>
set -uo pipefail
program=$1 form=$2
# shellcheck source=tests/e2e/user.sh
. "$(dirname "$0")/user.sh"

nothing() { :; }
question() {
  click "${PALINDROM[@]}"
  box Nachfrage >/dev/null || exit 1
}
error_box() {
  set_field "${A[@]}" abc
  click "${HOFSTADTER[@]}"
  box Rekursion >/dev/null || exit 1
}
# Two billion years that neither settle nor overflow, answered No: the progress window shows.
long_computation() {
  set_field "${A[@]}" 1
  set_field "${B[@]}" 0.0000001
  set_field "${C[@]}" 2147483647
  click "${KAPITAL[@]}"
  box Nachfrage >/dev/null || exit 1
  xdotool key alt+n
  timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Rekursion$' >/dev/null ||
    fail "no progress window appeared"
}

for open in nothing question error_box long_computation; do
  step "destroyed with $open open"
  start
  "$open"
  # The next start must not meet the server resetting once this program has left it.
  hold_server
  xdotool windowclose "$main" || fail "$open: xdotool windowclose failed"
  wait_exit 10
  echo "ok: $open -> ended, exit code 0"
done

# The Ablauf window destroyed so: the next "Ablauf" opens a working one, and the program goes on.
step "the Ablauf window destroyed"
read -ra ABLAUF <<<"$(centre Button5)"
start
set_field "${A[@]}" 1000
set_field "${B[@]}" 5
set_field "${C[@]}" 10
click "${KAPITAL[@]}"
box Nachfrage >/dev/null || exit 1
xdotool key Return
poll 10 focused "$main" || fail "the main window did not take the focus back"
click "${ABLAUF[@]}"
course=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Ablauf$') ||
  fail "no Ablauf window appeared"
xdotool windowclose "$course" || fail "xdotool windowclose on Ablauf failed"
poll 10 bash -c "! xdotool search --onlyvisible --name '^Ablauf\$' >/dev/null" ||
  fail "the destroyed Ablauf window still shows"
alive || fail "the program ended with the Ablauf window"
click "${ABLAUF[@]}"
again=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Ablauf$') ||
  fail "Ablauf did not open again"
[ "$again" != "$course" ] || fail "the same, destroyed window"
poll 5 focused "$again" || fail "the new Ablauf window did not take the focus"
hold_server
xdotool windowclose "$main" || fail "xdotool windowclose failed"
wait_exit 10
echo "ok: Ablauf destroyed -> opened again, working"
kill "$holder"
echo "PASS: the destroyed window ends the program every time; a destroyed Ablauf opens again"
