#!/usr/bin/env bash
# Starts the real program on a virtual X server, waits for its window, and
# leaves it through File > Exit as a person would.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside "$1" || status=$?
  rm -rf "$runtime"
  exit $status
fi
program="$2"

run() {
  "$program" &
  pid=$!
  for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Pawnpost$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "smoke: no Pawnpost window appeared"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "smoke: Pawnpost started and closed through File > Exit"
      return 0
    fi
    sleep 0.1
  done
  echo "smoke: Pawnpost did not close through File > Exit"
  kill "$pid" 2>/dev/null || true
  return 1
}

run
