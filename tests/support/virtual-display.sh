#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. The server picks a free
# display number itself (-displayfd), so runs side by side never end up on
# the same display, as they can with xvfb-run -a. It never resets when its
# last client goes (-noreset), so a program started right after another ends
# always finds it.
#   virtual-display.sh "SERVER ARGS" COMMAND [ARG...]
#   e.g. virtual-display.sh "-screen 0 1280x800x24" ./script --inside
set -euo pipefail
server_args=$1
shift

tmp=$(mktemp -d)
# shellcheck disable=SC2086  # the server arguments are words
Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3>"$tmp/display" 2>"$tmp/log" &
server=$!
finish() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap finish EXIT

for _ in $(seq 1 200); do
  grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "virtual-display: the X server did not start:" >&2
    cat "$tmp/log" >&2
    exit 1
  fi
  sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$tmp/display" || { echo "virtual-display: no display number from the X server" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")"

status=0
"$@" || status=$?
exit "$status"
