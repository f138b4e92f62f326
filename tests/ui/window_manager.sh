#!/usr/bin/env bash
# The real program under a window manager (openbox) on a virtual X server of
# the size given. The first copy opens maximised; restored, it takes about
# three quarters of the screen, centred, with its title bar on the screen. A
# second copy opens in that place.
#   window_manager.sh PROGRAM WIDTHxHEIGHT
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 ${2}x24" "$0" --inside "$1" "$2" || status=$?
  rm -rf "$runtime"
  exit $status
fi
program=$2
screen_w=${3%x*}
screen_h=${3#*x}

openbox >/dev/null 2>&1 &
wm=$!
pids=()
finish() {
  kill "${pids[@]}" $wm 2>/dev/null || true
  wait 2>/dev/null || true
}
trap finish EXIT
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"

# Sets x y w h (the client area on the screen) and left right top bottom (the
# frame's borders) of a window.
measure() {
  local info extents
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
}

is_maximised() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }

status=0
fail() {
  echo "window manager: $*"
  status=1
}

# Not maximised: three quarters of the screen each way, centred, the whole
# frame on the screen.
check_normal() {
  local what=$1
  measure "$2"
  local frame_left=$((x - left)) frame_top=$((y - top))
  local frame_right=$((x + w + right)) frame_bottom=$((y + h + bottom))
  echo "window manager: $what: ${w}x${h} at $x,$y, frame $frame_left,$frame_top to $frame_right,$frame_bottom"
  ! is_maximised "$2" || fail "$what is maximised"
  [ $((w - screen_w * 3 / 4)) -le 4 ] && [ $((screen_w * 3 / 4 - w)) -le 4 ] || fail "$what is not 3/4 of the screen wide"
  [ $((h - screen_h * 3 / 4)) -le 4 ] && [ $((screen_h * 3 / 4 - h)) -le 4 ] || fail "$what is not 3/4 of the screen high"
  [ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 0 ] || fail "$what: the title bar is off the screen"
  [ "$frame_right" -le "$screen_w" ] && [ "$frame_bottom" -le "$screen_h" ] || fail "$what runs off the screen"
  local dx=$((frame_left - (screen_w - frame_right))) dy=$((frame_top - (screen_h - frame_bottom)))
  # The client area is centred; the title bar may push the frame down.
  [ ${dx#-} -le 4 ] && [ ${dy#-} -le $((top + bottom + 4)) ] || fail "$what is not centred"
}

"$program" &
pids+=($!)
first=$(wait_window) || { echo "window manager: no Pawnpost window appeared"; exit 1; }
for _ in $(seq 1 50); do is_maximised "$first" && break; sleep 0.1; done
sleep 0.3
measure "$first"
echo "window manager: first copy ${w}x${h} at $x,$y"
is_maximised "$first" || fail "the first copy is not maximised"
[ "$w" -eq "$screen_w" ] || fail "the first copy does not fill the screen"

"$program" &
pids+=($!)
second=$(wait_window "$first") || { echo "window manager: the second copy showed no window"; exit 1; }
sleep 0.5
check_normal "second copy" "$second"

# The request is sent again now and then: a busy program (a sanitizer build on a
# loaded machine) may still be settling its first show when the first one arrives.
for i in $(seq 0 149); do
  [ $((i % 20)) -eq 0 ] && wmctrl -i -r "$first" -b remove,maximized_vert,maximized_horz
  is_maximised "$first" || break
  sleep 0.1
done
sleep 0.5
check_normal "restored first copy" "$first"

[ $status -eq 0 ] && echo "window manager: maximised, restored and second copy all stand on the screen"
exit $status
