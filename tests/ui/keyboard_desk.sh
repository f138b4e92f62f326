#!/usr/bin/env bash
# The Games Desk by keyboard alone in the real program, under the openbox
# window manager on a virtual X server: File > Games Desk with Ctrl+D on the
# remembered folder, the filter typed, the game opened with Enter, a move
# recorded and saved, and the desk's row changing from "Your move" to
# "Waiting" while the desk stays open.
#   keyboard_desk.sh PROGRAM GAMES [SHOTS]   GAMES: the fixture folder; SHOTS: a folder for screenshots
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  [ -n "${3:-}" ] && mkdir -p "$3"
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  XDG_RUNTIME_DIR="$runtime" "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x1024x24" "$0" --inside "$1" "$2" "${3:-}" || status=1
  rm -rf "$runtime"
  exit $status
fi
program=$2
fixture=$3
shots=$4
step="keyboard desk"
work="$XDG_RUNTIME_DIR"  # removed with the runtime folder

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/desk-failed.png" 2>/dev/null
  exit 1
}

# The player's folder: the fixture's games and one game of their own in
# progress, on their move (Black to play after 1. e4 e5 2. Nf3).
games="$work/games"
mkdir -p "$games"
cp "$fixture"/*.chs "$games"/
cp "$(dirname "$0")/../data/in-progress.chs" "$games/bert.chs"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Pawnpost"
printf '[desk]\nfolder=%s\nsubfolders=0\n\n[player]\nnames=John Smith, Bert Blackmore\n' "$games" \
  >"$XDG_CONFIG_HOME/Pawnpost/Pawnpost.conf"
# QSettings reads a list from commas: John Smith and Bert Blackmore.
desk_row() { "$program" --desk "$games" --today 2027-03-01 | grep " $1\$" || true; }
desk_row bert.chs | grep -q "Your move" || fail "the game is not on the player's move before: $(desk_row bert.chs)"

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
start_openbox


start_program "$program"

# File > Games Desk: Ctrl+D, the focus in the filter box.
xdotool key ctrl+d
expect_focus "Games Desk" "Ctrl+D"
sleep 0.3
[ -n "$shots" ] && import -window root "$shots/desk-open.png" 2>/dev/null
xdotool type --delay 20 "whitf"
sleep 0.3
[ -n "$shots" ] && import -window root "$shots/desk-filtered.png" 2>/dev/null
# Enter opens the game; nothing to save, so no question; Enter Moves comes up.
xdotool key Return
expect_focus "Enter Moves" "Enter on the desk"
xdotool type --delay 20 "Nc6"
xdotool key Return
sleep 0.5
[ -z "$(shown 'Illegal Move!')" ] || fail "Nc6 was refused"
xdotool key Escape
# The main window's title names the game: "bert.chs* — Pawnpost".
for _ in $(seq 1 50); do
  case "$(focused)" in *Pawnpost) break ;; esac
  sleep 0.1
done
case "$(focused)" in *Pawnpost) ;; *) fail "Esc from Enter Moves left the focus in \"$(focused)\"" ;; esac
# File > Save: the file the desk opened.
cp "$games/bert.chs" "$work/bert-before.chs"
xdotool key alt+f
sleep 0.5
xdotool key s
for _ in $(seq 1 100); do
  cmp -s "$games/bert.chs" "$work/bert-before.chs" || break
  sleep 0.1
done
[ -z "$(shown 'Save As')" ] || fail "File > Save asked for a name"
cmp -s "$games/bert.chs" "$work/bert-before.chs" && fail "File > Save did not write the game"

# The desk, still open, shows the row changed; the file says so too.
desk_row bert.chs | grep -q "Waiting  *Nc6" || fail "the saved game is not waiting: $(desk_row bert.chs)"
desk=$(shown "Games Desk")
[ -n "$desk" ] || fail "the desk closed"
xdotool windowactivate --sync "$desk" 2>/dev/null || xdotool windowfocus --sync "$desk" 2>/dev/null || true
expect_focus "Games Desk" "back to the desk"
sleep 1
[ -n "$shots" ] && import -window root "$shots/desk-after-save.png" 2>/dev/null
# Esc closes the desk; File > Exit asks nothing, the game being saved.
xdotool key Escape
sleep 0.3
[ -z "$(shown 'Games Desk')" ] || fail "Esc did not close the desk"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 1 50); do
  kill -0 $app 2>/dev/null || { trap - EXIT; wait $app || true; echo "$step: a game opened from the desk, answered and saved by keyboard alone"; exit 0; }
  sleep 0.1
done
fail "the program did not close (focus in \"$(focused)\")"
