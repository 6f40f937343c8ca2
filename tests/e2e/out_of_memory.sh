#!/usr/bin/env bash
# Memory runs out: the address space is capped while the program runs (prlimit), so that the
# computation's thread, with its 1 GiB stack, cannot be created, or so that Hofstadter Q's
# table of 10^8 terms cannot be allocated. Each time an error box comes at once and closes
# with Return, no progress window stays, and the window works as before once the cap is
# lifted. (The box's text is checked by the window tests, test_actions outOfMemory.)
# Usage: out_of_memory.sh <Rekursion> <close_window> <GUI.ui>
set -uo pipefail
program=$1 close=$2 form=$3
# AddressSanitizer reserves its memory up front, beyond any cap.
if grep -qa __asan_init "$program"; then
  echo "SKIP: an AddressSanitizer build"
  exit 77
fi
# shellcheck source=tests/e2e/user.sh
. "$(dirname "$0")/user.sh"

# cap <MiB>: the address space the program has now, and that much more; the soft limit only,
# so that it can be lifted again.
cap() {
  local kib
  kib=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status") || fail "no VmSize for $pid"
  prlimit --pid "$pid" --as=$(((kib + $1 * 1024) * 1024)): || fail "prlimit failed"
}
uncap() { prlimit --pid "$pid" --as=unlimited: || fail "prlimit failed"; }
no_box() { [ -z "$(visible '^Rekursion$')" ]; }

# out_of_memory <what> <A> <MiB>: Hofstadter Q of A under the cap must show the box.
out_of_memory() {
  step "$1"
  set_field "${A[@]}" "$2"
  cap "$3"
  click "${HOFSTADTER[@]}"
  box Rekursion >/dev/null || exit 1
  xdotool key Return
  poll 5 no_box || fail "$1: the box stayed open after Return"
  uncap
  alive || fail "$1: the program ended"
  echo "ok: $1 -> error box"
}

start
# The thread's stack alone needs 1 GiB.
out_of_memory "no room for the computation's thread" 10 512
# The thread fits, with its stack and a malloc arena (1088 MiB), the table (381 MiB) does not.
out_of_memory "no room for the table of 10^8 terms" 100000000 1250

step "The window works as before"
set_field "${A[@]}" 10
click "${HOFSTADTER[@]}"
[ "$(result)" = 6 ] || fail "the result field does not show 6"
echo "ok: Hofstadter Q of 10 -> 6"
"$close" "$main" || fail "could not send the close request"
wait_exit 30
echo "PASS: out of memory reported twice, the window as before, exit code 0"
