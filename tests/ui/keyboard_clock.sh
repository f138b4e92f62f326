#!/usr/bin/env bash
# A postal game's clock kept by keyboard alone in the real program, under
# the openbox window manager on a virtual X server: twenty moves typed with
# their Received and Sent dates, one date corrected in Game > Clock, the game
# saved, opened again and exported as PGN. The files must hold the dates,
# the correction among them; pgn-extract, where installed, must be silent on
# the export.
#   keyboard_clock.sh PROGRAM [SHOTS] [PGN-EXTRACT]   SHOTS: a folder for screenshots
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  [ -n "${2:-}" ] && mkdir -p "$2"
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x1024x24" "$0" --inside "$1" "${2:-}" "${3:-}" || status=1
  rm -rf "$runtime"
  exit $status
fi
program=$2
shots=$3
pgnextract=$4
step="keyboard clock"
work="$XDG_RUNTIME_DIR"  # removed with the runtime folder

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/clock-failed.png" 2>/dev/null
  exit 1
}

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
start_openbox

shot() {
  [ -n "$shots" ] && import -frame -window "$(shown "$1")" "$shots/$2" 2>/dev/null || true
}
day() { date -u -d "2026-01-01 + $1 days" +%F; }

start_program "$program"

# Game > Enter Moves. Each move: its text, six tabs past Take Back to
# Received, its date, a tab to Sent, its date, Enter for Add Move.
xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Game > Enter Moves"
moves=(e4 e5 f4 exf4 Bc4 Qh4+ Kf1 b5 Bxb5 Nf6 Nf3 Qh6 d3 Nh5 Nh4 Qg5 Nf5 c6 g4 Nf6
       Rg1 cxb5 h4 Qg6 h5 Qg5 Qf3 Ng8 Bxf4 Qf6 Nc3 Bc5 Nd5 Qxb2 Bd6 Bxg1 e5 Qxa1+ Ke2 Na6)
for k in "${!moves[@]}"; do
  # Received on day 3k, posted 1 + k % 3 days later.
  xdotool type --delay 12 "${moves[$k]}"
  xdotool key Tab Tab Tab Tab Tab Tab
  xdotool type --delay 12 "$(day $((3 * k)))"
  xdotool key Tab
  xdotool type --delay 12 "$(day $((3 * k + 1 + k % 3)))"
  xdotool key Return
  sleep 0.15
  [ -z "$(shown 'Illegal Move!')" ] || fail "${moves[$k]} was refused"
  [ "$(focused)" = "Enter Moves" ] || fail "the focus left the dialog after ${moves[$k]}"
done
shot "Enter Moves" clock-enter-moves.png
[ -n "$shots" ] && import -window root "$shots/clock-screen.png" 2>/dev/null

# Game > Clock: White's first move was posted on 2026-01-10, not 2026-01-02.
# Home chooses it; two tabs reach Sent; Alt+C corrects; Enter is OK.
xdotool key Escape
sleep 0.3
xdotool key alt+g
sleep 0.3
xdotool key l
expect_focus "Clock" "Game > Clock"
xdotool key Home
xdotool key Tab Tab ctrl+a
xdotool type --delay 12 2026-01-10
xdotool key alt+c
sleep 0.3
shot Clock clock-dialog.png
xdotool key Return
sleep 0.3
[ -z "$(shown Clock)" ] || fail "OK did not close the Clock dialog"

# File > Save As, then File > Open of the same file, then File > Export PGN.
game="$work/postal.chs"
pgn="$work/postal.pgn"
xdotool key alt+f
sleep 0.3
xdotool key a
for _ in $(seq 1 50); do [ -n "$(shown 'Save As')" ] && break; sleep 0.1; done
xdotool key ctrl+a
xdotool type --delay 12 "$game"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$game" ] && break; sleep 0.1; done
[ -f "$game" ] || fail "the game was not saved"
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key o
expect_focus "Open" "File > Open"
xdotool key ctrl+a
xdotool type --delay 12 "$game"
xdotool key Return
expect_focus "Enter Moves" "the game opened again"
xdotool key Escape
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key e
for _ in $(seq 1 50); do [ -n "$(shown 'Save As')" ] && break; sleep 0.1; done
xdotool key ctrl+a
xdotool type --delay 12 "$pgn"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$pgn" ] && break; sleep 0.1; done
[ -f "$pgn" ] || fail "the game was not exported"

# The files: the section with the corrected date and the recounted total;
# the export with each Sent date.
grep -aq $'\x1aPawnpost clock 1' "$game" || fail "no clock section in the game file"
grep -aq "move 1 W 2026-01-01 2026-01-10 9" "$game" || fail "the corrected date is not in the game file"
[ "$(grep -ac '^move ' "$game")" -eq 40 ] || fail "the game file does not hold 40 dated half-moves"
grep -q '1. e4 {\[%ccsnt 2026.01.10\]} e5 {\[%ccsnt 2026.01.06\]}' "$pgn" || fail "the export lacks the Sent dates: $(head -c 600 "$pgn")"
if [ -n "$pgnextract" ]; then
  said=$("$pgnextract" -s "$pgn" -o /dev/null 2>&1) || fail "pgn-extract failed: $said"
  [ -z "$said" ] || fail "pgn-extract: $said"
fi

# Leave: File > Exit; the game is saved, so nothing is asked.
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 1 50); do
  kill -0 $app 2>/dev/null || { trap - EXIT; wait $app || true; echo "$step: a postal game's dates kept by keyboard alone"; exit 0; }
  sleep 0.1
done
fail "the program did not close (focus in \"$(focused)\")"
