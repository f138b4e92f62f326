#!/usr/bin/env bash
# pawnpost --analyse with no display at all: Stockfish finds a mate in two
# and a mate in one with their mating moves, gives a score from White's side
# with Black to move, --json holds the keys it promises, and a game file
# that is damaged, an engine that cannot start, one that is no UCI engine
# and one that hangs each get one line and exit status 1.
set -euo pipefail
program="$1"
engines="$(cd "$(dirname "$0")/engines" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config"
stockfish=/usr/games/stockfish

fail() { echo "analyse: $*" >&2; exit 1; }

cat >"$work/in.pgn" <<'PGN'
[White "Legal"]
[Black "Saint Brie"]

1. e4 e5 2. Nf3 d6 3. Bc4 Bg4 4. Nc3 g6 5. Nxe5 Bxd1 *

[White "Fool"]
[Black "Mate"]

1. f3 e5 2. g4 *

[White "Queen"]
[Black "Down"]

1. e4 e5 2. Nf3 Qh4 3. Nxh4 *
PGN
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>/dev/null || fail "import ended $?"

if [ -x "$stockfish" ]; then
  out=$("$program" --analyse "$work/games/0001.chs" --depth 12 --lines 2) || fail "--analyse ended $?"
  first=$(head -n 1 <<<"$out")
  [[ "$first" == "1  Mate in 2  d"*"  6. Bxf7+ Ke7 7. Nd5#"* ]] || fail "Legal's mate: $out"
  [ "$(wc -l <<<"$out")" -eq 2 ] || fail "two lines asked: $out"

  out=$("$program" --analyse "$work/games/0002.chs" --movetime 300 --json) || fail "--json ended $?"
  grep -q '"rank": 1, "depth": [0-9]*, "score_cp": null, "mate": -1, "pv_uci": \["d8h4"\], "pv_san": \["Qh4#"\]' \
    <<<"$out" || fail "fool's mate: $out"

  # Black to move, a queen down: the score is White's, far above 0.
  out=$("$program" --analyse "$work/games/0003.chs" --depth 10 --lines 1 --json) || fail "--json ended $?"
  cp=$(sed -n 's/.*"score_cp": \([-0-9]*\),.*/\1/p' <<<"$out")
  [ -n "$cp" ] && [ "$cp" -gt 500 ] || fail "a queen up for White with Black to move: $out"
  grep -q '"mate": null' <<<"$out" || fail "no mate: $out"

  # --ply: the position after 1. e4, numbered from Black's move.
  out=$("$program" --analyse "$work/games/0003.chs" --ply 1 --depth 6 --lines 1) || fail "--ply ended $?"
  [[ "$out" == "1  "*"  d6  1... "* ]] || fail "--ply 1: $out"
else
  echo "analyse: no $stockfish, its part is left out"
fi

# The refusals: one line on standard error, nothing on standard output,
# exit status 1, and no process left behind.
refused() {
  local pattern="$1" status=0
  shift
  "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$* ended $status"
  [ ! -s "$work/out" ] || fail "$* printed $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: $(cat "$work/err")"
  [[ "$(cat "$work/err")" == $pattern ]] || fail "$*: $(cat "$work/err")"
}
stand_in() {
  printf '#!/bin/sh\nSTANDIN_PIDS=%s exec %s %s\n' "$work/pids" "$engines/standin.sh" "$1" >"$work/$1"
  chmod +x "$work/$1"
}
echo "not a game" >"$work/bad.chs"
refused "pawnpost: $work/bad.chs: not a game file, or a damaged one" --analyse "$work/bad.chs"
refused "pawnpost: the engine $work/nowhere failed: It could not be started: *" \
  --analyse "$work/games/0003.chs" --engine "$work/nowhere"
refused "pawnpost: $work/games/0003.chs: --ply 9 is beyond the game's 5 half-moves." \
  --analyse "$work/games/0003.chs" --ply 9
stand_in no-uciok
refused "pawnpost: the engine $work/no-uciok failed: It did not answer \"uci\" within 5 seconds: it may not be a UCI engine." \
  --analyse "$work/games/0003.chs" --engine "$work/no-uciok"
stand_in crash-at-go
refused "pawnpost: the engine $work/crash-at-go failed: It crashed." \
  --analyse "$work/games/0003.chs" --engine "$work/crash-at-go"
stand_in hang-at-go
refused "pawnpost: the engine $work/hang-at-go failed: It stopped answering: nothing came for 10 seconds." \
  --analyse "$work/games/0003.chs" --engine "$work/hang-at-go" --movetime 100
while read -r pid; do
  ! kill -0 "$pid" 2>/dev/null || fail "the stand-in engine $pid is left running"
done <"$work/pids"

echo "analyse: all checks passed"
