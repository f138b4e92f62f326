#!/usr/bin/env bash
# pawnpost --conditionals on game files made by the real program's import of
# PGN with {conditional} variations, with no display: the lines in SAN, none
# for a game without them, the lines back in an export, and the refusals.
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

fail() { echo "conditionals: $*" >&2; exit 1; }

cat >"$work/in.pgn" <<'PGN'
[Event "Postal Cup"]
[Site "?"]
[Date "2026.01.03"]
[Round "?"]
[White "Ann"]
[Black "Bob"]
[Result "*"]

1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. e3 ({conditional} 4. e3 O-O 5. Bd3 d5 6. Nf3)
({conditional} 4. e3 c5 5. Bd3) ({conditional} 4. e3 -- 5. a3) *

[White "Cid"]
[Black "Dan"]

1. e4 e5 *
PGN
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>/dev/null || fail "import ended $?"

got=$("$program" --conditionals "$work/games/0001.chs") || fail "--conditionals ended $?"
want="if 4...O-O 5.Bd3 5...d5 6.Nf3
if 4...c5 5.Bd3
if any 5.a3"
[ "$got" = "$want" ] || fail "the lines are
$got"
got=$("$program" --conditionals "$work/games/0002.chs") || fail "a game without lines ended $?"
[ -z "$got" ] || fail "a game without lines printed $got"

# The export writes the variations as they were read.
"$program" --export-pgn "$work/out.pgn" "$work/games/0001.chs" 2>/dev/null || fail "export ended $?"
tr '\n' ' ' <"$work/out.pgn" | grep -qF '4. e3 ({conditional} 4. e3 O-O 5. Bd3 d5 6. Nf3) ({conditional} 4. e3 c5 5. Bd3) ({conditional} 4. e3 -- 5. a3) *' ||
  fail "the export lost the lines: $(cat "$work/out.pgn")"

# A damaged section, and a file that is not there: one line, status 1.
sed 's/^if 1 c5 Bd3/if 4 c5 Bd3/' "$work/games/0001.chs" >"$work/damaged.chs"
for file in "$work/damaged.chs" "$work/none.chs"; do
  status=0
  "$program" --conditionals "$file" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 1 ] || fail "$file ended $status"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$file: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$file printed $(cat "$work/out")"
done
echo "conditionals: ok"
