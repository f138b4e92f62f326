#!/usr/bin/env bash
# Starts the real program on a virtual X server, waits for its window, starts
# a second copy beside it, and leaves both through File > Exit as a person would.
# The first copy opens maximised; the second opens as it was started.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x800x24" "$0" --inside "$1" || status=$?
  rm -rf "$runtime"
  exit $status
fi
program="$2"

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"

width_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

exit_through_menu() {
  local window=$1 pid=$2
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return 0
    fi
    sleep 0.1
  done
  echo "smoke: Pawnpost did not close through File > Exit"
  kill "$pid" 2>/dev/null || true
  return 1
}

"$program" &
first=$!
w1=$(wait_window) || { echo "smoke: no Pawnpost window appeared"; kill $first; exit 1; }
sleep 0.5
"$program" &
second=$!
w2=$(wait_window "$w1") || { echo "smoke: the second copy showed no window"; kill $first $second; exit 1; }
sleep 0.5

width1=$(width_of "$w1")
width2=$(width_of "$w2")
echo "smoke: first copy ${width1} pixels wide, second ${width2}"
status=0
[ "$width1" -eq 1280 ] || { echo "smoke: the first copy is not maximised"; status=1; }
[ "$width2" -lt 1280 ] || { echo "smoke: the second copy opened maximised"; status=1; }

exit_through_menu "$w2" $second || status=1
exit_through_menu "$w1" $first || status=1
[ $status -eq 0 ] && echo "smoke: both copies started and closed through File > Exit"
exit $status
