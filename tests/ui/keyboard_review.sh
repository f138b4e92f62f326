#!/usr/bin/env bash
# Games by keyboard alone in the real program under openbox, with the menu
# keys and moves as PGN writes them: one with letter-O castling, a promotion
# with its piece and a result, a slip withdrawn by Ctrl+Z from the move edit,
# saved with Ctrl+S, looked back through with the arrow keys in the main
# window and reopened with Ctrl+O; then a new one by Ctrl+N that ends in a
# mate with + and #, and Ctrl+Q. The caption follows the file and its changes.
#   keyboard_review.sh PROGRAM [SHOTS]   SHOTS: a folder for screenshots
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  [ -n "${2:-}" ] && mkdir -p "$2"
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime" "$(dirname "$0")/../support/virtual-display.sh" \
    "-screen 0 1280x1024x24" "$0" --inside "$1" "${2:-}" || status=1
  rm -rf "$runtime"
  exit $status
fi
program=$2
shots=$3
step="keyboard review"
dash=$'\xe2\x80\x94'

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/review-failed.png" 2>/dev/null
  exit 1
}

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
start_openbox

# Waits until a window of this name shows.
expect_shown() {
  for _ in $(seq 1 50); do
    [ -n "$(shown "$1")" ] && return 0
    sleep 0.1
  done
  fail "no window \"$1\" ($2)"
}
enter() {
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.25
  [ -z "$(shown 'Illegal Move!')" ] || fail "$1 was refused"
}
# The middle of the board, which the maximised window centres on the screen.
board() { import -window root -crop 200x200+540+470 +repage "$1" 2>/dev/null; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

start_program "$program" 0.8
work=$(mktemp -d -p "$XDG_RUNTIME_DIR")
board "$work/start.png"

xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Game > Enter Moves"
# As PGN writes it: a promotion with its piece, letter-O castling.
for m in e4 d5 exd5 c6 dxc6 Nf6 cxb7 e6 bxa8=Q Bc5 Nf3 O-O Be2 Qb6 O-O Qxb2; do enter "$m"; done
[ -z "$(shown 'Pawn Promotion')" ] || fail "bxa8=Q asked for the piece"

# A slip withdrawn by Ctrl+Z from the move edit, which would undo its own
# typing instead: the half-move goes, the typing stays selected for the next.
xdotool type --delay 30 h6
xdotool key ctrl+z
sleep 0.4
expect_focus "Enter Moves" "after Ctrl+Z"
enter Qxb2
enter Bxb2
enter 1-0
board "$work/final.png"
expect_shown Pawnpost "the caption of a game with no file"

# Ctrl+S from the dialog: the game has no file yet, so Save As asks.
game="$work/trial.chs"
xdotool key ctrl+s
expect_focus "Save As" "Ctrl+S in the move edit"
sleep 0.3  # the name edit takes the focus once the dialog is shown
xdotool type --delay 20 "$game"
xdotool key Return
expect_focus "Enter Moves" "after saving"
# The caption names the file once it is written.
expect_shown "trial.chs $dash Pawnpost" "the caption names the saved file"
[ -s "$game" ] || fail "Ctrl+S saved nothing"

# Looking back in the main window: Home shows the start, End the newest.
# Esc closes the dialog; sent again if it came while the focus was still on its way.
for _ in 1 2 3; do
  xdotool key Escape
  for _ in $(seq 1 20); do
    [ -z "$(shown 'Enter Moves')" ] && break 2
    sleep 0.1
  done
done
expect_focus "trial.chs $dash Pawnpost" "the main window after the dialog"
xdotool key Home
sleep 0.4
board "$work/home.png"
same "$work/home.png" "$work/start.png" || fail "Home does not show the starting position"
[ -n "$shots" ] && import -window root "$shots/review-home.png" 2>/dev/null
xdotool key Right Right Right
sleep 0.4
board "$work/three.png"
same "$work/three.png" "$work/start.png" && fail "Right did not step forward"
xdotool key End
sleep 0.4
board "$work/end.png"
same "$work/end.png" "$work/final.png" || fail "End does not show the newest position"
xdotool key Left Left
sleep 0.3
xdotool key Right Right
sleep 0.4
board "$work/back.png"
same "$work/back.png" "$work/final.png" || fail "Left then Right does not come back"
[ -n "$(shown "trial.chs $dash Pawnpost")" ] || fail "looking back changed the game"

# Ctrl+O reopens it: the finished game shows its result, and the same board.
xdotool key ctrl+o
expect_focus "Open" "Ctrl+O"
sleep 0.3
xdotool type --delay 20 "$game"
xdotool key Return
expect_focus "Cannot enter more moves" "the reopened game is decided"
xdotool key Return
sleep 0.4
board "$work/reopened.png"
same "$work/reopened.png" "$work/final.png" || fail "the reopened game shows another position"
[ -n "$shots" ] && import -window root "$shots/review-reopened.png" 2>/dev/null

# A new game by Ctrl+N, ended by mate as PGN writes it: check, mate, result.
xdotool key ctrl+n
expect_focus "Game Informatiom" "Ctrl+N"
xdotool key Return
sleep 0.3
expect_shown Pawnpost "the new game's caption"
xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Enter Moves for the new game"
for m in e4 e5 Nf3 d6 Bc4 Bg4 O-O g6 Nc3 h6 Nxe5 Bxd1 Bxf7+ Ke7 Nd5# 1-0; do enter "$m"; done
xdotool key Escape
sleep 0.3
[ -n "$shots" ] && import -window root "$shots/review-mate.png" 2>/dev/null

# Ctrl+Q: the new game was never saved, so the question comes; No leaves.
xdotool key ctrl+q
expect_focus "A game is in progress." "Ctrl+Q with a game not saved"
xdotool key alt+n
for _ in $(seq 1 50); do
  kill -0 $app 2>/dev/null || { trap - EXIT; wait $app || true; echo "$step: games recorded, saved, reviewed and reopened by keyboard alone"; exit 0; }
  sleep 0.1
done
fail "Ctrl+Q did not close the program"
