#!/usr/bin/env bash
# The engine by keyboard alone in the real program under openbox: a game
# opened from the command line, Game > Analysis mode, the engine pane
# reached with Ctrl+E and started, its best line's first move played on the
# analysis copy with Enter, Reset in the Analysis Mode dialog, the engine
# stopped and the pane closed, and the program quit with Ctrl+Q. The game's
# file is unchanged and no engine is left running.
#   keyboard_engine.sh PROGRAM [SHOTS]   SHOTS: a folder for screenshots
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
step="keyboard engine"

fail() {
  echo "$step: $*"
  [ -n "$shots" ] && import -window root "$shots/engine-failed.png" 2>/dev/null
  exit 1
}
shot() { if [ -n "$shots" ]; then import -window root "$shots/engine-$1.png"; fi; }

if [ ! -x /usr/games/stockfish ]; then
  echo "$step: no /usr/games/stockfish, left out"
  exit 0
fi

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
start_openbox

work="$XDG_RUNTIME_DIR/games"
cat >"$XDG_RUNTIME_DIR/legal.pgn" <<'PGN'
[White "Legal"]
[Black "Saint Brie"]

1. e4 e5 2. Nf3 d6 3. Bc4 Bg4 4. Nc3 g6 5. Nxe5 Bxd1 *
PGN
QT_QPA_PLATFORM=offscreen "$program" --import-pgn "$XDG_RUNTIME_DIR/legal.pgn" --output "$work" 2>/dev/null ||
  fail "the game could not be made"
game="$work/0001.chs"
before=$(md5sum <"$game")

"$program" "$game" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -n "$(xdotool search --onlyvisible --name '0001.chs' 2>/dev/null || true)" ] && break
  sleep 0.1
done
sleep 1
expect_focus "Enter Moves" "the game opened"

# Game > Analysis mode: the Analysis Mode dialog comes, and the pane stands
# below the board.
xdotool key alt+g
sleep 0.3
xdotool key a
for _ in $(seq 1 50); do [ -n "$(shown 'Analysis Mode')" ] && [ -n "$(shown Engine)" ] && break; sleep 0.1; done
[ -n "$(shown 'Analysis Mode')" ] || fail "no Analysis Mode dialog"
[ -n "$(shown Engine)" ] || fail "no engine pane with analysis mode"
sleep 2  # the closed Enter Moves dialog hands the activation back meanwhile

# Ctrl+E: the pane, its Start button focused; Space starts the engine.
xdotool key ctrl+e
expect_focus "Engine" "Ctrl+E"
sleep 1
xdotool key space
for _ in $(seq 1 100); do pgrep -P "$app" stockfish >/dev/null && break; sleep 0.1; done
pgrep -P "$app" stockfish >/dev/null || fail "Space on Start started no engine"
sleep 4
shot 1-lines

# Shift+Tab to the lines, Home to the first, Enter plays its first move.
xdotool key shift+Tab
xdotool key Home
sleep 0.2
xdotool key Return
sleep 3
shot 2-played

# To the Analysis Mode dialog with openbox's Alt+Tab, then Reset: the fourth
# button after the move edit.
for tabs in 1 2 3; do
  [ "$(focused)" = "Analysis Mode" ] && break
  xdotool keydown alt
  for _ in $(seq 1 "$tabs"); do xdotool key Tab; sleep 0.1; done
  xdotool keyup alt
  sleep 0.5
done
expect_focus "Analysis Mode" "Alt+Tab"
for _ in 1 2 3 4; do xdotool key Tab; done
xdotool key space
sleep 3
shot 3-reset

# Back to the pane: Stop, then Esc closes it and the engine quits.
xdotool key ctrl+e
expect_focus "Engine" "Ctrl+E again"
sleep 1
engine=$(pgrep -P "$app" stockfish || true)
[ -n "$engine" ] || fail "no engine runs under the program"
xdotool key alt+t
sleep 0.5
shot 4-stopped
xdotool key Escape
sleep 1.5
[ -z "$(shown Engine)" ] || fail "the pane is still shown"
! kill -0 "$engine" 2>/dev/null || fail "the engine $engine still runs after the pane closed"

xdotool key ctrl+q
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app" 2>/dev/null || fail "the program did not end"
[ "$(md5sum <"$game")" = "$before" ] || fail "the game's file changed"
echo "$step: all checks passed"
