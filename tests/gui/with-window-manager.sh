#!/usr/bin/env bash
# Runs a command on $DISPLAY under Openbox, so that its windows are framed and placed as on a
# desktop; the command starts once the window manager has taken the screen, and the window
# manager ends with it. Its configuration and cache are its own, made for this run.
# Usage: with-window-manager.sh command [arguments...]
set -euo pipefail
home=$(mktemp -d)
mkfifo "$home/ready"
# Opened both ways, so that neither end waits for the other to open it.
exec 3<>"$home/ready"
XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home XDG_DATA_HOME=$home \
  openbox --sm-disable --startup "sh -c 'echo >$home/ready'" >"$home/log" 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; rm -rf "$home"' EXIT
read -r -t 30 <&3 || { echo "with-window-manager: openbox did not start" >&2; cat "$home/log" >&2; exit 1; }
exec 3>&-
"$@"
