#!/usr/bin/env bash
# Drives the real executable from outside, as a user would: types into the fields, clicks the
# buttons, answers the question and the error box with keys, and reads the result field through
# the clipboard (select all, copy, xclip). Then a long "Kapital" is cancelled three ways, and a
# close request during one, or while the question is open, must still end the process with
# exit code 0.
# The expected decimal separator and button labels follow LC_ALL (C or de_DE).
# Needs an X server without a window manager, xdotool, xclip and xwininfo.
# Usage: drive_actions.sh <Rekursion> <close_window> <GUI.ui>
set -uo pipefail
program=$1 close=$2 form=$3

case "${LC_ALL:-}" in
de_DE*) sep=, yes_key=alt+j foreign_yes_key=alt+y ;;
*) sep=. yes_key=alt+y foreign_yes_key=alt+j ;;
esac

# shellcheck source=tests/e2e/user.sh
. "$(dirname "$0")/user.sh"

# Windows captioned with the application's title: the error box and the progress window.
titled() { visible '^Rekursion$'; }
none_titled() { [ -z "$(titled)" ]; }
no_question() { [ -z "$(visible '^Nachfrage$')" ]; }

expect_result() {
  local got
  got=$(result) || fail "$1: could not read the result field"
  [ "$got" = "$2" ] || fail "$1: result field shows '$got', expected '$2'"
  no_question || fail "$1: a question is open"
  none_titled || fail "$1: an error box or progress window is open"
  echo "ok: $1 -> $2"
}

# answer <key>: waits for the question, answers it with the key and waits for it to close.
answer() {
  box Nachfrage >/dev/null
  xdotool key "$1"
  poll 5 no_question || fail "the question stayed open after $1"
}

# A box captioned with the application's title, other than the main window.
error_box() {
  local box
  box=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Rekursion$') ||
    fail "$1: no error box captioned Rekursion appeared"
  [ "$box" != "$main" ] || fail "$1: the error box is the main window"
  no_question || fail "$1: the question was asked although a field did not convert"
  poll 5 focused "$box" || fail "$1: the error box did not take the focus"
  xdotool key Return
  poll 5 none_titled || fail "$1: the error box stayed open after Return"
}

# Starts "Kapital" on two billion years that neither settle nor overflow, answered No, and
# prints the progress window's id once it shows.
start_long_computation() {
  set_field "${A[@]}" 1
  set_field "${B[@]}" "0${sep}0000001"
  set_field "${C[@]}" 2147483647
  click "${KAPITAL[@]}"
  answer alt+n
  timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Rekursion$' ||
    fail "no progress window appeared during a long computation"
}

# cancelled <how>: the progress window must go, with no error box after it and the result
# field as it was.
cancelled() {
  poll 30 none_titled || fail "$1: the progress window is still open 30 s later"
  sleep 0.5
  none_titled || fail "$1: a box captioned Rekursion appeared after the cancel"
  alive || fail "$1: the program ended"
  expect_result "$1, result field unchanged" "1102${sep}5"
}

finish() {
  "$close" "$main" || fail "could not send the close request"
  wait_exit "$1"
}

start

step "Hofstadter Q asks nothing"
set_field "${A[@]}" 10
click "${HOFSTADTER[@]}"
expect_result "Hofstadter Q of 10" 6

step "ggT (A,B): the answer picks the routine"
set_field "${A[@]}" 0
set_field "${B[@]}" 18
click "${GGT[@]}"
box=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Nachfrage$') ||
  fail "ggT: no question appeared"
poll 5 focused "$box" || fail "ggT: the question did not take the focus"
# The buttons are labelled in the system's language; the other language's mnemonic does nothing.
xdotool key "$foreign_yes_key"
sleep 0.5
[ -n "$(visible '^Nachfrage$')" ] || fail "ggT: $foreign_yes_key answered the question"
answer "$yes_key"
expect_result "ggT of 0 and 18, recursive" 18
click "${GGT[@]}"
answer Escape
expect_result "ggT of 0 and 18, iterative (Escape)" 0

step "Kapital after Yes (the default) and after No"
set_field "${A[@]}" 1000
set_field "${B[@]}" 5
set_field "${C[@]}" 2
click "${KAPITAL[@]}"
answer Return
expect_result "Kapital 1000, 5, 2 after Return" "1102${sep}5"
set_field "${A[@]}" 10
click "${HOFSTADTER[@]}"
expect_result "Hofstadter Q of 10 in between" 6
set_field "${A[@]}" 1000
click "${KAPITAL[@]}"
answer alt+n
expect_result "Kapital 1000, 5, 2 after No" "1102${sep}5"

step "A conversion error shows a box and keeps the result"
set_field "${A[@]}" abc
click "${HOFSTADTER[@]}"
error_box "abc in A for Hofstadter Q"
expect_result "after the error box" "1102${sep}5"
set_field "${A[@]}" 1000
set_field "${C[@]}" abc
click "${KAPITAL[@]}"
error_box "abc in C for Kapital"
expect_result "after the error box for C" "1102${sep}5"

step "A long computation holds clicks off and is cancelled by Escape"
progress=$(start_long_computation) || exit 1
[ "$progress" != "$main" ] || fail "the progress window is the main window"
# A holds 1: were this click let through, the result field would show 1.
click "${HOFSTADTER[@]}"
xdotool mousemove --window "$progress" 10 10 click 1
poll 5 focused "$progress" || fail "the progress window did not take the focus"
xdotool key Escape
cancelled "Escape in the progress window"

step "A close request to the progress window cancels the computation"
progress=$(start_long_computation) || exit 1
"$close" "$progress" || fail "could not send the close request to the progress window"
cancelled "closing the progress window"

step "The window still works, and closes with exit code 0"
set_field "${A[@]}" 10
click "${HOFSTADTER[@]}"
expect_result "Hofstadter Q of 10 after the cancels" 6
hold_server
finish 30
echo "ok: closed, exit code 0"

step "A close request to the main window during a computation"
start
set_field "${A[@]}" 1000
set_field "${B[@]}" 5
set_field "${C[@]}" 2
click "${KAPITAL[@]}"
answer Return
expect_result "Kapital in the second run" "1102${sep}5"
start_long_computation >/dev/null
hold_server
finish 30
echo "ok: ended after the close request, exit code 0"

step "A close request to the main window while the question is open"
start
click "${PALINDROM[@]}"
timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Nachfrage$' >/dev/null ||
  fail "no question captioned Nachfrage appeared"
finish 30
echo "ok: the question went with the window, exit code 0"

echo "PASS: actions driven from outside under LC_ALL=${LC_ALL:-}"
