#!/usr/bin/env bash
# pawnpost --fen on game files made by the real program's import, with no
# display at all: the position after every half-move of a game with two-square
# steps, en passant and castling, the rights lost by king and rook moves and
# by a rook taken, a promotion, a stored game that ends in a result keyword,
# and the refusals.
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

fail() { echo "fen: $*" >&2; exit 1; }

cat >"$work/in.pgn" <<'PGN'
[White "Ann"]
[Black "Bob"]

1. e4 d5 2. e5 f5 3. exf6 Nxf6 4. Nf3 e6 5. Be2 Be7 6. O-O O-O 7. Re1 1-0

[White "Cid"]
[Black "Dan"]

1. h4 g5 2. hxg5 h6 3. Rxh6 Rxh6 4. gxh6 Nf6 5. h7 Ng8 6. hxg8=Q *

[White "Eve"]
[Black "Fay"]

1. e4 e5 2. Ke2 Ke7 *
PGN
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>/dev/null || fail "import ended $?"

# Each half-move's FEN, from the start (--ply 0) to the game's last one.
expect() {
  local file="$1" ply=0 fen got
  shift
  for fen in "$@"; do
    got=$("$program" --fen "$file" --ply "$ply") || fail "--ply $ply of $file ended $?"
    [ "$got" = "$fen" ] || fail "$file --ply $ply: $got, not $fen"
    ply=$((ply + 1))
  done
  got=$("$program" --fen "$file") || fail "--fen $file ended $?"
  [ "$got" = "$fen" ] || fail "$file: the last position is $got, not $fen"
}

expect "$work/games/0001.chs" \
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" \
  "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1" \
  "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2" \
  "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2" \
  "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3" \
  "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3" \
  "rnbqkb1r/ppp1p1pp/5n2/3p4/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 4" \
  "rnbqkb1r/ppp1p1pp/5n2/3p4/8/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 4" \
  "rnbqkb1r/ppp3pp/4pn2/3p4/8/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 5" \
  "rnbqkb1r/ppp3pp/4pn2/3p4/8/5N2/PPPPBPPP/RNBQK2R b KQkq - 1 5" \
  "rnbqk2r/ppp1b1pp/4pn2/3p4/8/5N2/PPPPBPPP/RNBQK2R w KQkq - 2 6" \
  "rnbqk2r/ppp1b1pp/4pn2/3p4/8/5N2/PPPPBPPP/RNBQ1RK1 b kq - 3 6" \
  "rnbq1rk1/ppp1b1pp/4pn2/3p4/8/5N2/PPPPBPPP/RNBQ1RK1 w - - 4 7" \
  "rnbq1rk1/ppp1b1pp/4pn2/3p4/8/5N2/PPPPBPPP/RNBQR1K1 b - - 5 7"

expect "$work/games/0002.chs" \
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" \
  "rnbqkbnr/pppppppp/8/8/7P/8/PPPPPPP1/RNBQKBNR b KQkq h3 0 1" \
  "rnbqkbnr/pppppp1p/8/6p1/7P/8/PPPPPPP1/RNBQKBNR w KQkq g6 0 2" \
  "rnbqkbnr/pppppp1p/8/6P1/8/8/PPPPPPP1/RNBQKBNR b KQkq - 0 2" \
  "rnbqkbnr/pppppp2/7p/6P1/8/8/PPPPPPP1/RNBQKBNR w KQkq - 0 3" \
  "rnbqkbnr/pppppp2/7R/6P1/8/8/PPPPPPP1/RNBQKBN1 b Qkq - 0 3" \
  "rnbqkbn1/pppppp2/7r/6P1/8/8/PPPPPPP1/RNBQKBN1 w Qq - 0 4" \
  "rnbqkbn1/pppppp2/7P/8/8/8/PPPPPPP1/RNBQKBN1 b Qq - 0 4" \
  "rnbqkb2/pppppp2/5n1P/8/8/8/PPPPPPP1/RNBQKBN1 w Qq - 1 5" \
  "rnbqkb2/pppppp1P/5n2/8/8/8/PPPPPPP1/RNBQKBN1 b Qq - 0 5" \
  "rnbqkbn1/pppppp1P/8/8/8/8/PPPPPPP1/RNBQKBN1 w Qq - 1 6" \
  "rnbqkbQ1/pppppp2/8/8/8/8/PPPPPPP1/RNBQKBN1 b Qq - 0 6"

expect "$work/games/0003.chs" \
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" \
  "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1" \
  "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2" \
  "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2" \
  "rnbq1bnr/ppppkppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR w - - 2 3"

# A thematic game, set up with Black to move, who takes en passant first:
# --ply 0 is its FEN, and the numbers go on from it.
cat >"$work/set-up.pgn" <<'PGN'
[White "Gil"]
[Black "Hal"]
[SetUp "1"]
[FEN "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 3"]

3... exd3 4. exd3 Qe7+ *
PGN
"$program" --import-pgn "$work/set-up.pgn" --output "$work/set-up" 2>/dev/null || fail "set-up import ended $?"
expect "$work/set-up/0001.chs" \
  "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 3" \
  "rnbqkbnr/pppp1ppp/8/8/8/3p4/PPP1PPPP/RNBQKBNR w KQkq - 0 4" \
  "rnbqkbnr/pppp1ppp/8/8/8/3P4/PPP2PPP/RNBQKBNR b KQkq - 0 4" \
  "rnb1kbnr/ppppqppp/8/8/8/3P4/PPP2PPP/RNBQKBNR w KQkq - 1 5"

# A stored game with a result keyword after the moves: the keyword is no
# half-move.
data="$(cd "$(dirname "$0")/../data" && pwd)"
expect "$data/fools-mate.chs" \
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" \
  "rnbqkbnr/pppppppp/8/8/8/5P2/PPPPP1PP/RNBQKBNR b KQkq - 0 1" \
  "rnbqkbnr/pppp1ppp/8/4p3/8/5P2/PPPPP1PP/RNBQKBNR w KQkq e6 0 2" \
  "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2" \
  "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"

# The refusals: one line on standard error, exit status 1.
refused() {
  local line="$1" status=0
  shift
  "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$* ended $status"
  [ ! -s "$work/out" ] || fail "$* printed $(cat "$work/out")"
  [ "$(cat "$work/err")" = "$line" ] || fail "$*: $(cat "$work/err"), not $line"
}
refused "pawnpost: $work/games/0003.chs: --ply 5 is beyond the game's 4 half-moves." \
  --fen "$work/games/0003.chs" --ply 5
refused "pawnpost: $work/nowhere.chs: Unable to open file" --fen "$work/nowhere.chs"
refused "pawnpost: $data/fools-mate.chs: --ply 5 is beyond the game's 4 half-moves." \
  --fen "$data/fools-mate.chs" --ply 5
echo "not a game" >"$work/bad.chs"
refused "pawnpost: $work/bad.chs: not a game file, or a damaged one" --fen "$work/bad.chs"
echo "fen: all checks passed"
