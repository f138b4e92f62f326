#!/usr/bin/env bash
# The batch conversions of the real program, with no display at all: a PGN
# file of three games (one of them refused) into game files, and the game
# files back into one PGN file, which pgn-extract reads without a complaint.
set -euo pipefail
program="$1"
pgn_extract="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

fail() { echo "batch: $*" >&2; exit 1; }

cat >"$work/in.pgn" <<'PGN'
[Event "Cup"]
[White "Ann"]
[Black "Bob"]
[Result "1-0"]

1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0

[White "Cid"]
[Black "Dan"]

1. e4 e5 2. Ke3 *

[White "Eve"]
[Black "Fay"]

{Slow.} 1. d4 d5 2. c4 dxc4 3. e4 1/2-1/2
PGN

status=0
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>"$work/import.err" || status=$?
[ "$status" -eq 1 ] || fail "import with a refused game ended $status"
grep -qx "pawnpost: game 2: Move 2 for White, Ke3, cannot be played." "$work/import.err" ||
  fail "no line for the refused game: $(cat "$work/import.err")"
grep -qx "pawnpost: imported 2 of 3 games into $work/games." "$work/import.err" ||
  fail "no summary: $(cat "$work/import.err")"
[ -f "$work/games/0001.chs" ] && [ -f "$work/games/0003.chs" ] || fail "game files missing: $(ls "$work/games")"
[ ! -e "$work/games/0002.chs" ] || fail "a refused game left a file"
[ -z "$(find "$work/games" -name '*.chs.*' -o -name '.*' -type f)" ] || fail "scratch files left behind"

"$program" --export-pgn - "$work/games/0001.chs" "$work/games/0003.chs" >"$work/out.pgn" 2>"$work/export.err" ||
  fail "export ended $?: $(cat "$work/export.err")"
grep -q '^\[White "Ann"\]$' "$work/out.pgn" && grep -q '^\[White "Eve"\]$' "$work/out.pgn" || fail "games missing"
grep -q '4\. Qxf7# 1-0$' "$work/out.pgn" || fail "first game wrong: $(cat "$work/out.pgn")"
grep -q '^{Slow.} 1\. d4 d5 2\. c4 dxc4 3\. e4 1/2-1/2$' "$work/out.pgn" || fail "second game wrong: $(cat "$work/out.pgn")"
if [ -n "$pgn_extract" ]; then
  "$pgn_extract" -s "$work/out.pgn" >/dev/null 2>"$work/extract.err"
  [ ! -s "$work/extract.err" ] || fail "pgn-extract: $(cat "$work/extract.err")"
fi

status=0
"$program" --export-pgn "$work/two.pgn" "$work/games/0001.chs" "$work/nowhere.chs" 2>"$work/export.err" || status=$?
[ "$status" -eq 1 ] || fail "export with a missing file ended $status"
grep -q "^pawnpost: game 2 ($work/nowhere.chs): " "$work/export.err" || fail "no line for the missing file"
grep -qx "pawnpost: exported 1 of 2 games to $work/two.pgn." "$work/export.err" || fail "no export summary"

# A correspondence archive in ICCF numbers imports like SAN, and the games
# export in numbers again, one pair a line, each game's block headed by its
# players and event when there are several.
cat >"$work/numeric.pgn" <<'PGN'
[Event "Winter Cup"]
[White "Gus"]
[Black "Hal"]

1. 5254 7866 2. 5455 4745 3. 5546 5756 4. 7163 6857 5. 6125 3847 6. 5171 6645
7. 4637 1716 8. 37484 *
PGN
"$program" --import-pgn "$work/numeric.pgn" --output "$work/numeric" 2>"$work/numeric.err" ||
  fail "numeric import ended $?: $(cat "$work/numeric.err")"
"$program" --export-numeric "$work/numbers.txt" "$work/numeric/0001.chs" "$work/games/0003.chs" 2>"$work/numbers.err" ||
  fail "numeric export ended $?: $(cat "$work/numbers.err")"
grep -qx "pawnpost: exported 2 of 2 games to $work/numbers.txt." "$work/numbers.err" || fail "no numeric summary"
cat >"$work/numbers.expected" <<'TXT'
Gus - Hal, Winter Cup
1. 5254 7866
2. 5455 4745
3. 5546 5756
4. 7163 6857
5. 6125 3847
6. 5171 6645
7. 4637 1716
8. 37484

Eve - Fay
1. 4244 4745
2. 3234 4534
3. 5254 draw
TXT
diff "$work/numbers.expected" "$work/numbers.txt" >&2 || fail "numeric export differs"
"$program" --export-numeric - "$work/numeric/0001.chs" 2>/dev/null | head -1 | grep -qx "1. 5254 7866" ||
  fail "numeric export to standard output"
status=0
"$program" --export-numeric "$work/none.txt" "$work/nowhere.chs" 2>"$work/numbers.err" || status=$?
[ "$status" -eq 1 ] || fail "numeric export of a missing file ended $status"
[ ! -e "$work/none.txt" ] || fail "a failed numeric export wrote a file"

status=0
"$program" --import-pgn "$work/in.pgn" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "import without --output ended $status"

# The folder's own files: none replaced without --overwrite, each refusal
# with its number and name; a link out of the folder never written through.
cp "$work/games/0001.chs" "$work/kept-0001.chs"
printf 'the player'"'"'s own file\n' >"$work/games/0003.chs"
status=0
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>"$work/again.err" || status=$?
[ "$status" -eq 1 ] || fail "import over existing files ended $status"
grep -qx "pawnpost: game 1: $work/games/0001.chs exists; --overwrite replaces it" "$work/again.err" ||
  fail "no refusal for 0001.chs: $(cat "$work/again.err")"
grep -qx "pawnpost: game 3: $work/games/0003.chs exists; --overwrite replaces it" "$work/again.err" ||
  fail "no refusal for 0003.chs: $(cat "$work/again.err")"
grep -qx "pawnpost: imported 0 of 3 games into $work/games." "$work/again.err" || fail "no summary: $(cat "$work/again.err")"
grep -q "the player's own file" "$work/games/0003.chs" || fail "0003.chs was replaced"
printf 'outside\n' >"$work/outside.chs"
rm "$work/games/0001.chs"
ln -s ../outside.chs "$work/games/0001.chs"
status=0
"$program" --import-pgn "$work/in.pgn" --output "$work/games" --overwrite 2>"$work/over.err" || status=$?
[ "$status" -eq 1 ] || fail "import with --overwrite ended $status"
grep -qx "pawnpost: game 1: $work/games/0001.chs is a link that leads out of the folder; it is left as it is" \
  "$work/over.err" || fail "the link out of the folder was not refused: $(cat "$work/over.err")"
[ "$(cat "$work/outside.chs")" = outside ] || fail "written through a link out of the folder"
cmp -s "$work/games/0003.chs" "$work/kept-0001.chs" && fail "0003.chs holds game 1"
grep -q "the player's own file" "$work/games/0003.chs" && fail "--overwrite did not replace 0003.chs"
grep -qx "pawnpost: imported 1 of 3 games into $work/games." "$work/over.err" || fail "no summary: $(cat "$work/over.err")"
"$program" --help | grep -q -- "--overwrite" || fail "--help says nothing of --overwrite"

# An export never replaces what is not a regular file: a pipe and a device
# node of our own, here in the test's folder.
mkfifo "$work/pipe.pgn"
targets=("$work/pipe.pgn")
if mknod "$work/null.pgn" c 1 3 2>/dev/null; then targets+=("$work/null.pgn"); fi
for target in "${targets[@]}"; do
  kind=$(stat -c %F "$target")
  status=0
  "$program" --export-pgn "$target" "$work/kept-0001.chs" 2>"$work/node.err" || status=$?
  [ "$status" -eq 1 ] || fail "export to $kind ended $status"
  grep -q "^pawnpost: $target is not a regular file" "$work/node.err" || fail "no reason for $kind: $(cat "$work/node.err")"
  [ "$(stat -c %F "$target")" = "$kind" ] || fail "$target was replaced"
done

# A DOS end-of-file byte ends the text: no phantom game after it. A bad
# token of a megabyte is quoted in 40 characters.
printf '[White "Ann"]\r\n\r\n1. e4 e5 *\r\n\032' >"$work/dos.pgn"
"$program" --import-pgn "$work/dos.pgn" --output "$work/dos" 2>"$work/dos.err" || fail "DOS file: $(cat "$work/dos.err")"
grep -qx "pawnpost: imported 1 of 1 game into $work/dos." "$work/dos.err" || fail "DOS file: $(cat "$work/dos.err")"
{ printf '1. e4 '; head -c 1048576 /dev/zero | tr '\0' 'Q'; printf ' *\n'; } >"$work/token.pgn"
status=0
"$program" --import-pgn "$work/token.pgn" --output "$work/token" 2>"$work/token.err" || status=$?
[ "$status" -eq 1 ] || fail "bad token ended $status"
[ "$(wc -c <"$work/token.err")" -lt 400 ] || fail "the bad token was written out whole"
grep -qx "pawnpost: game 1: Move 1 for Black, QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ…, cannot be played." "$work/token.err" ||
  fail "bad token: $(head -c 300 "$work/token.err")"
echo "batch: conversions, existing files, links, device nodes, pipes and bounds checked"
