#!/usr/bin/env bash
# Runs a command against a fresh Xvfb of its own. The server picks a free display number
# itself (-displayfd), so any number of these can start at once; xvfb-run -a guesses a number
# first and two runs starting together may take the same one.
# Usage: with-xvfb.sh [-s "server options"] command [arguments...]
set -euo pipefail
options="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
  options=$2
  shift 2
fi

fifo=$(mktemp -d)/display
mkfifo "$fifo"
# shellcheck disable=SC2086 # the options are words
Xvfb -displayfd 3 -nolisten tcp $options 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "${fifo%/*}"' EXIT
read -r -t 30 number <"$fifo" || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY
"$@"
