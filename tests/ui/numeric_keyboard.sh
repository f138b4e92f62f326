#!/usr/bin/env bash
# A whole game typed by keyboard alone in ICCF numbers, in the real program
# under the openbox window manager on a virtual X server: castling, en
# passant and a promotion whose piece the fifth digit names, with no
# promotion dialog; four digits for a promotion are refused with the reason.
# Then Options > Notation choice shows the moves in numbers, the game is
# saved by File > Save As, and the saved file holds the game's own
# abbreviated texts, which --export-numeric gives back as the typed digits.
#   numeric_keyboard.sh PROGRAM [SHOTS]   SHOTS: a folder for screenshots
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  [ -n "${2:-}" ] && mkdir -p "$2"
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
    "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x1024x24" "$0" --inside "$1" "${2:-}" || status=1
  rm -rf "$runtime"
  exit $status
fi
program=$2
shots=$3
step="numbers by keyboard (openbox)"

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/numbers-failed.png" 2>/dev/null
  exit 1
}

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
start_openbox

enter() {
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.2
}
accepted() {
  sleep 0.3
  [ -z "$(shown 'Illegal Move!')" ] || fail "$1 was refused"
  [ -z "$(shown 'Pawn Promotion')" ] || fail "$1 asked for the promotion piece"
  [ "$(focused)" = "Enter Moves" ] || fail "the focus left the dialog after $1"
}

start_program "$program"

# Game > Enter Moves, and the game in numbers: 1. e4 Nf6 2. e5 d5 3. exd6 ep
# e6 4. Nf3 Be7 5. Bb5 Bd7 6. 0-0 Nd5 7. dxc7 a6 8. cxd8=N Kxd8.
xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Game > Enter Moves"
for m in 5254 7866 5455 4745 5546 5756 7163 6857 6125 3847 5171 6645 4637 1716; do
  enter "$m" && accepted "$m"
done

# Four digits for the promotion: refused, with the reason; the digits stay
# chosen in the edit, so the whole move typed again replaces them.
enter 3748
expect_focus "Illegal Move!" "3748 is refused"
if [ -n "$shots" ]; then
  import -frame -window "$(shown 'Illegal Move!')" "$shots/numbers-add-the-piece.png" 2>/dev/null || true
fi
xdotool key Return
expect_focus "Enter Moves" "after the box for 3748"
enter 37484 && accepted "37484, a knight by its digit"
enter 5848 && accepted "5848, the king takes the new knight"

# Options > Notation choice: from the checked notation, Tab passes OK and
# Help to the check box; Space sets it and Enter presses OK.
xdotool key Escape
sleep 0.3
xdotool key alt+o
sleep 0.3
xdotool key n
expect_focus "Choose Notation" "Options > Notation choice"
xdotool key Tab Tab Tab space
sleep 0.2
if [ -n "$shots" ]; then
  import -frame -window "$(shown 'Choose Notation')" "$shots/numbers-notation.png" 2>/dev/null || true
fi
xdotool key Return
sleep 0.5
[ -z "$(shown 'Choose Notation')" ] || fail "the notation dialog stayed open"
[ -n "$shots" ] && import -window root "$shots/numbers-screen.png" 2>/dev/null
# The Enter Moves dialog lists the moves in numbers, and typing goes on.
xdotool key alt+g
sleep 0.3
xdotool key m
expect_focus "Enter Moves" "Game > Enter Moves again"
[ -n "$shots" ] && import -frame -window "$(shown 'Enter Moves')" "$shots/numbers-enter-moves.png" 2>/dev/null
xdotool key Escape
sleep 0.3
grep -qx 'ShowNumeric=1' "$XDG_CONFIG_HOME/Pawnpost/Pawnpost.conf" 2>/dev/null ||
  fail "the choice was not remembered: $(cat "$XDG_CONFIG_HOME/Pawnpost/Pawnpost.conf" 2>&1)"

# File > Save As, by keyboard.
game="$XDG_RUNTIME_DIR/numbers.chs"
xdotool key alt+f
sleep 0.3
xdotool key a
for _ in $(seq 1 50); do
  f=$(focused)
  [ -n "$f" ] && [ "$f" != Pawnpost ] && break
  sleep 0.1
done
xdotool type --delay 20 "$game"
xdotool key Return
for _ in $(seq 1 50); do
  [ -s "$game" ] && break
  sleep 0.1
done
[ -s "$game" ] || fail "the game was not saved (focus in \"$(focused)\")"
grep -q '^8 cxd8 Kxd8 ' "$game" || fail "the saved game lacks 8 cxd8 Kxd8: $(cat -v "$game")"
grep -q '^3 exd6_ep e6 ' "$game" || fail "the saved game lacks 3 exd6 ep: $(cat -v "$game")"
expected='1. 5254 7866
2. 5455 4745
3. 5546 5756
4. 7163 6857
5. 6125 3847
6. 5171 6645
7. 4637 1716
8. 37484 5848'
[ "$("$program" --export-numeric - "$game" 2>/dev/null)" = "$expected" ] ||
  fail "the export differs: $("$program" --export-numeric - "$game" 2>&1)"

# Leave: File > Exit; the game is saved, so nothing is asked.
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 1 50); do
  kill -0 $app 2>/dev/null || { trap - EXIT; wait $app || true; echo "$step: a game typed in numbers, shown in them and saved"; exit 0; }
  sleep 0.1
done
fail "the program did not close (focus in \"$(focused)\")"
