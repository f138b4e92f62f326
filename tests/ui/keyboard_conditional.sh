#!/usr/bin/env bash
# Conditional moves by keyboard alone in the real program, under the openbox
# window manager on a virtual X server: a game's moves typed, a tree of two
# lines entered in Game > Conditional Moves, the move card previewed and
# saved, then the opponent's matching move typed with its dates: the reply
# must be recorded at once, with no days used. The saved file's card, printed
# from the command line, must carry the lines.
#   keyboard_conditional.sh PROGRAM [SHOTS]   SHOTS: a folder for screenshots
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  [ -n "${2:-}" ] && mkdir -p "$2"
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x1024x24" "$0" --inside "$1" "${2:-}" || status=1
  rm -rf "$runtime"
  exit $status
fi
program=$2
shots=$3
step="keyboard conditional"
work="$XDG_RUNTIME_DIR"  # removed with the runtime folder

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/conditional-failed.png" 2>/dev/null
  exit 1
}

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
start_openbox

shot() {
  [ -n "$shots" ] && import -frame -window "$(shown "$1")" "$shots/$2" 2>/dev/null || true
}
wait_shown() {
  for _ in $(seq 1 50); do [ -n "$(shown "$1")" ] && return 0; sleep 0.1; done
  fail "no window \"$1\" ($2)"
}

start_program "$program"

# Game > Enter Moves: White's first three moves and Black's two, each with Enter.
xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Game > Enter Moves"
for move in e4 e5 Nf3 Nc6 Bb5; do
  xdotool type --delay 12 "$move"
  xdotool key Return
  sleep 0.15
done
xdotool key Escape
sleep 0.3

# Game > Conditional Moves: a pair typed in its two fields, Enter adds it;
# Alt+N reaches the whole line; six tabs from the opponent's move reach OK.
xdotool key alt+g
sleep 0.3
xdotool key d
expect_focus "Conditional Moves" "Game > Conditional Moves"
xdotool type --delay 12 a6
xdotool key Tab
xdotool type --delay 12 Ba4
xdotool key Return
sleep 0.3
[ "$(focused)" = "Conditional Moves" ] || fail "the first line was refused (focus in \"$(focused)\")"
xdotool key alt+n
xdotool type --delay 12 "3...h6 4.Bxc6"
xdotool key Return
sleep 0.3
[ "$(focused)" = "Conditional Moves" ] || fail "the second line was refused (focus in \"$(focused)\")"
shot "Conditional Moves" conditional-dialog-keyboard.png
xdotool key Tab Tab Tab Tab Tab Tab space
sleep 0.3
[ -z "$(shown 'Conditional Moves')" ] || fail "OK did not close the dialog"

# File > Preview Move Card: the card as it will be printed.
xdotool key alt+f
sleep 0.3
xdotool key w
wait_shown "Preview Move Card.*" "File > Preview Move Card"
sleep 0.5
[ -n "$shots" ] && import -window root "$shots/conditional-card-preview.png" 2>/dev/null
xdotool key Escape
sleep 0.3

# File > Save As.
game="$work/conditional.chs"
xdotool key alt+f
sleep 0.3
xdotool key a
wait_shown "Save As" "File > Save As"
xdotool key ctrl+a
xdotool type --delay 12 "$game"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$game" ] && break; sleep 0.1; done
[ -f "$game" ] || fail "the game was not saved"
grep -aq "^conditionals 5 B all" "$game" || fail "the game file holds no lines"
card="$work/card.pdf"
QT_QPA_PLATFORM=offscreen "$program" --print-pdf "$card" --card "$game" 2>/dev/null || fail "the card was not printed"
pdftotext -layout "$card" - | grep -qF "if 3...a6 4.Ba4; if 3...h6 4.Bxc6" || fail "the card lacks the lines: $(pdftotext -layout "$card" -)"
[ -n "$shots" ] && pdftoppm -r 110 -png -singlefile "$card" "$shots/conditional-card"

# The opponent's 3...a6 arrives: typed with its dates, six tabs past Take
# Back to Received. The box says the line answers it; Enter is OK.
xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Game > Enter Moves again"
xdotool type --delay 12 a6
xdotool key Tab Tab Tab Tab Tab Tab
xdotool type --delay 12 2026-03-02
xdotool key Tab
xdotool type --delay 12 2026-03-10
xdotool key Return
wait_shown "Conditional Moves" "the box of the matching move"
sleep 0.3
shot "Conditional Moves" conditional-match-box.png
xdotool key Return
sleep 0.5
[ -z "$(shown 'Conditional Moves')" ] || fail "the box did not close"
shot "Enter Moves" conditional-reply-recorded.png
xdotool key ctrl+s
sleep 1
grep -aq "^4 Ba4 " "$game" || fail "the reply was not recorded: $(head -c 400 "$game")"
grep -aq "^move 4 W 2026-03-10 2026-03-10 0" "$game" || fail "the reply used days: $(tail -c 300 "$game")"
grep -aq "^conditionals" "$game" && fail "the lines stayed after they were played"

# Leave: File > Exit; the game is saved, so nothing is asked.
xdotool key Escape
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 1 50); do
  kill -0 $app 2>/dev/null || { trap - EXIT; wait $app || true; echo "$step: a conditional line played by keyboard alone"; exit 0; }
  sleep 0.1
done
fail "the program did not close (focus in \"$(focused)\")"
