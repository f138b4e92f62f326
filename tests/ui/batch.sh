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
# Read whole first: grep -q leaves at its match, which a pipe would tell the
# program as a broken pipe once the help is longer than one write.
"$program" --help >"$work/help.txt"
grep -q -- "--overwrite" "$work/help.txt" || fail "--help says nothing of --overwrite"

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

# A file over the limit is refused as too large (a sparse file: no disk).
truncate -s 513M "$work/huge.pgn"
status=0
"$program" --import-pgn "$work/huge.pgn" --output "$work/huge" 2>"$work/huge.err" || status=$?
[ "$status" -eq 1 ] || fail "a file over the limit ended $status"
grep -qx "pawnpost: $work/huge.pgn is too large to be a PGN file (more than 512 MiB)" "$work/huge.err" ||
  fail "too large: $(cat "$work/huge.err")"
rm -f "$work/huge.pgn"

# Tags beyond the thousandth are passed over, with one line; the game comes
# in. A bare number that is not the move's number is a typo, refused.
{ for i in $(seq 1 1200); do printf '[Tag%d "v"]\n' "$i"; done; printf '\n1. e4 *\n\n5254 575 *\n'; } >"$work/tags.pgn"
status=0
"$program" --import-pgn "$work/tags.pgn" --output "$work/tags" 2>"$work/tags.err" || status=$?
[ "$status" -eq 1 ] || fail "tags and a typo ended $status"
grep -qx "pawnpost: game 1: The game has 1200 tags; those after the first 1000 were passed over." "$work/tags.err" ||
  fail "no warning for the tags: $(cat "$work/tags.err")"
grep -qx "pawnpost: game 2: Move 1 for Black, 575, is neither a move nor the number of move 1." "$work/tags.err" ||
  fail "the typo was not refused: $(cat "$work/tags.err")"
grep -qx "pawnpost: imported 1 of 2 games into $work/tags." "$work/tags.err" || fail "tags: $(cat "$work/tags.err")"

# A game with a comment of 100 MB holds little beside the file's pages of
# that comment (before: six times the file); one of 48 MiB of short comments
# little more than a one-line game (before: twice the file).
peak() {  # file: the import's peak memory in KiB
  rm -rf "$work/peak"
  /usr/bin/time -f '%M' -o "$work/peak.kib" "$program" --import-pgn "$1" --output "$work/peak" 2>"$work/peak.err" ||
    fail "$1: $(cat "$work/peak.err")"
  cat "$work/peak.kib"
}
if [ -x /usr/bin/time ]; then
  { printf '[White "Ann"]\n\n1. e4 {'; head -c 104857600 /dev/zero | tr '\0' 'w'; printf '} e5 *\n'; } >"$work/comment.pgn"
  { printf '1. e4 '; (yes '{ab cd}' || true) | head -c 50331648; printf ' e5 *\n'; } >"$work/short.pgn"
  printf '1. e4 e5 *\n' >"$work/line.pgn"
  line=$(peak "$work/line.pgn")
  long=$(peak "$work/comment.pgn")
  short=$(peak "$work/short.pgn")
  [ "$long" -lt $((line + 120000)) ] || fail "the long comment took $long KiB, a one-line game $line"
  [ "$short" -lt $((line + 16384)) ] || fail "the short comments took $short KiB, a one-line game $line"
  rm -f "$work/comment.pgn" "$work/short.pgn"
fi
echo "batch: conversions, existing files, links, device nodes, pipes and bounds checked"
