#!/usr/bin/env bash
# A game recorded by keyboard alone in the real program on a virtual X
# server, once under the openbox window manager and once with none: the
# Enter Moves dialog takes the typing as soon as it opens and gets it back
# after every box, the promotion and a take-back; F1 in the promotion dialog
# opens the help in front, beside the board, usable while the dialog waits.
# Refusals tell where each move went: a move that landed in the dialog makes
# the same text, typed again, illegal for the other side. Then a game of a
# PGN file is chosen from the game list by keyboard, its help opened by F1.
#   keyboard.sh PROGRAM [SHOTS]   SHOTS: a folder for screenshots of the dialogs
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  [ -n "${2:-}" ] && mkdir -p "$2"
  status=0
  for wm in none openbox; do
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    # What the program remembers stays in the throwaway folder too.
    XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime" "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x1024x24" "$0" --inside "$1" "$wm" "${2:-}" || status=1
    rm -rf "$runtime"
  done
  exit $status
fi
program=$2
wm=$3
shots=$4
step="keyboard ($wm)"

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/failed-$wm.png" 2>/dev/null
  exit 1
}

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
if [ "$wm" = openbox ]; then start_openbox; fi

# Types a move and Enter.
enter() {
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.2
}
# The move was refused: the box shows and has the focus; Enter closes it and
# the dialog has the focus again.
refused() {
  expect_focus "Illegal Move!" "$1 is refused"
  xdotool key Return
  expect_focus "Enter Moves" "after the box for $1"
}
accepted() {
  sleep 0.3
  [ -z "$(shown 'Illegal Move!')" ] || fail "$1 was refused"
  [ "$(focused)" = "Enter Moves" ] || fail "the focus left the dialog after $1"
}

start_program "$program"

# Game > Enter Moves, and the first move typed at once.
xdotool key alt+g
sleep 0.3
xdotool key m
sleep 0.3
enter e4
enter e4 && refused "e4 for Black"
enter e5 && accepted "e5 typed over the refused e4"
enter e5 && refused "e5 for White"

# After the time edit, the next move still goes into the move edit.
xdotool type --delay 30 Nf3
xdotool key Tab
xdotool type 2
xdotool key Return
sleep 0.4
enter Nf3 && refused "Nf3 for Black"
enter Nc6 && accepted "Nc6"
# Any refusal here would keep the promotion dialog from coming.
for m in d4 exd4 c3 dxc3 Bc4 cxb2 0-0; do enter "$m"; done

# b2xa1 promotes: the dialog starts on the queen; help from it; N for a knight.
xdotool type --delay 30 bxa1
xdotool key Return
expect_focus "Pawn Promotion" "the promotion dialog opens"
if [ -n "$shots" ] && [ "$wm" = openbox ]; then
  import -frame -window "$(shown 'Pawn Promotion')" "$shots/promotion.png" 2>/dev/null || true
fi
xdotool key F1
expect_focus "Pawnpost Help" "F1 in the promotion dialog"
eval "$(xdotool getwindowgeometry --shell "$(shown 'Pawnpost Help')")"
# The maximised window's board is centred on the screen: x 512 to 767.
[ "$X" -ge 768 ] || [ $((X + WIDTH)) -le 512 ] || fail "the help covers the board (x $X, width $WIDTH)"
xdotool key Next Next
xdotool key Escape
sleep 0.3
[ -z "$(shown 'Pawnpost Help')" ] || fail "Esc did not close the help while the promotion waits"
expect_focus "Pawn Promotion" "after the help"
xdotool key n Return
expect_focus "Enter Moves" "after the promotion"
enter Bb5 && accepted "Bb5"
enter Nb3 && accepted "Nb3 by the new knight"

# Take Back by keyboard: five tabs from the move edit reach it.
xdotool key Tab Tab Tab Tab Tab space
sleep 0.4
expect_focus "Enter Moves" "after Take Back"
enter Nb3 && accepted "Nb3 again after the take-back"
enter Nb3 && refused "Nb3 for White"

# A result, then a move the decided game refuses.
enter resigns && accepted "resigns"
if [ -n "$shots" ] && [ "$wm" = openbox ]; then
  import -frame -window "$(shown 'Enter Moves')" "$shots/enter-moves.png" 2>/dev/null || true
  import -window root "$shots/screen.png" 2>/dev/null || true
fi
enter Nc3
expect_focus "Cannot enter more moves" "a move after the result"
xdotool key Return
expect_focus "Enter Moves" "after the result message"

# File > Import PGN by keyboard: F1 in the game list opens its help in
# front, Esc gives the list back; the arrow key in the filter box picks the
# second of Ann's games, whose position alone allows cxd5.
xdotool key Escape
sleep 0.3
pgn="$XDG_RUNTIME_DIR/games.pgn"  # removed with the runtime folder
printf '[White "Ann"]\n\n1. e4 d5 *\n\n[White "Cid"]\n\n1. d4 e5 *\n\n[White "Eve"]\n[Black "Ann"]\n\n1. c4 d5 *\n' >"$pgn"
xdotool key alt+f
sleep 0.3
xdotool key i
expect_focus "A game is in progress." "the question before importing"
xdotool key alt+n
expect_focus "Open" "the file dialog of Import PGN"
xdotool type --delay 20 "$pgn"
xdotool key Return
expect_focus "Import PGN" "the game list"
xdotool key F1
expect_focus "Pawnpost Help" "F1 in the game list"
xdotool key Escape
expect_focus "Import PGN" "after the help"
xdotool type --delay 30 ann
xdotool key Down Return
expect_focus "Enter Moves" "the game chosen from the list"
enter cxd5 && accepted "cxd5 in the game chosen by the arrow key"

# Leave: Esc closes the dialog; File > Exit, and No to saving.
xdotool key Escape
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key x
expect_focus "A game is in progress." "the question before closing"
xdotool key alt+n
for _ in $(seq 1 50); do
  kill -0 $app 2>/dev/null || { trap - EXIT; wait $app || true; echo "$step: the game was typed by keyboard alone"; exit 0; }
  sleep 0.1
done
fail "the program did not close"
