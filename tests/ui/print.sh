#!/usr/bin/env bash
# Printing from the command line of the real program, with no display at
# all: the score sheet and the move card of game files made by --import-pgn,
# read back with pdftotext and pdfinfo; a damaged game file and bad command
# lines, which leave no PDF. The pages are kept as pictures in the folder given.
set -euo pipefail
program="$1"
shots="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" LC_ALL=C
mkdir -p "$shots"

fail() { echo "print: $*" >&2; exit 1; }
text() { pdftotext -layout "$1" - | tr -s ' \n' ' '; }
size() { pdfinfo "$1" | sed -n 's/^Page size: *//p'; }

"$program" --help >"$work/help.txt"  # whole: grep -q at its match would break a pipe
grep -q -- "--print-pdf OUT.pdf \[--card \[--blank-reply\]\] \[--paper NAME\] FILE.chs" "$work/help.txt" ||
  fail "--help does not name --print-pdf"

cat >"$work/in.pgn" <<'PGN'
[Event "Club Cup"]
[White "Ann Whitfield"]
[Black "Bob Jones"]
[Date "2026.01.03"]

1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 *
PGN
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>/dev/null || fail "the game could not be made"
game="$work/games/0001.chs"

# The score sheet, on the usual paper and on Letter.
"$program" --print-pdf "$work/sheet.pdf" "$game" 2>"$work/err" || fail "sheet ended $?: $(cat "$work/err")"
grep -qx "pawnpost: printed the score sheet of $game to $work/sheet.pdf." "$work/err" || fail "no summary: $(cat "$work/err")"
[ "$(size "$work/sheet.pdf")" = "595 x 842 pts (A4)" ] || fail "sheet not on A4: $(size "$work/sheet.pdf")"
sheet=$(text "$work/sheet.pdf")
for part in "Ann Whitfield" "Bob Jones" "Club Cup" "1. e4 e5" "2. Qh5 Nc6" "3. Bc4 Nf6" "Page 1 of 1" "Game in progress"; do
  grep -qF -- "$part" <<<"$sheet" || fail "sheet lacks '$part': $sheet"
done
"$program" --print-pdf "$work/letter.pdf" --paper letter "$game" 2>/dev/null || fail "Letter sheet ended $?"
[ "$(size "$work/letter.pdf")" = "612 x 792 pts (letter)" ] || fail "sheet not on Letter: $(size "$work/letter.pdf")"
pdftoppm -r 150 -png "$work/sheet.pdf" "$shots/cli-sheet"

# The card for the player as Black, named in My Name, then as the side at
# the bottom of the board when no name is kept.
mkdir -p "$XDG_CONFIG_HOME/Pawnpost"
printf '[player]\nnames=bob jones\n' >"$XDG_CONFIG_HOME/Pawnpost/Pawnpost.conf"
"$program" --print-pdf "$work/card.pdf" --card "$game" 2>/dev/null || fail "card ended $?"
[ "$(size "$work/card.pdf")" = "420 x 297 pts" ] || fail "card not on A6 across: $(size "$work/card.pdf")"
card=$(text "$work/card.pdf")
for part in "Event Club Cup" "From Bob Jones (Black)" "To Ann Whitfield (White)" "Your move 3. Bc4" "My reply 3... Nf6" \
  "Received Sent Days" "I offer a draw"; do
  grep -qF -- "$part" <<<"$card" || fail "Black's card lacks '$part': $card"
done
pdftoppm -r 150 -png "$work/card.pdf" "$shots/cli-card-black"
rm "$XDG_CONFIG_HOME/Pawnpost/Pawnpost.conf"
# White, at the bottom of the board, has no reply to 3... Nf6 yet: no card,
# unless one with an empty reply line is asked for.
status=0
"$program" --print-pdf "$work/refused.pdf" --card --paper A4 "$game" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a card without a reply ended $status"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF "pawnpost: $game: Your reply to 3... Nf6 is not entered yet." "$work/err" ||
  fail "no reason for the refused card: $(cat "$work/err")"
"$program" --print-pdf "$work/white.pdf" --card --blank-reply --paper A4 "$game" 2>/dev/null || fail "White's card ended $?"
card=$(text "$work/white.pdf")
for part in "From Ann Whitfield (White)" "Your move 3... Nf6 My reply 4. Received" "Cut along the marks"; do
  grep -qF -- "$part" <<<"$card" || fail "White's card lacks '$part': $card"
done
pdftoppm -r 150 -png "$work/white.pdf" "$shots/cli-card-white-a4"

# What cannot be printed says why and leaves no PDF.
printf 'no game at all\r\n' >"$work/bad.chs"
status=0
"$program" --print-pdf "$work/bad.pdf" "$work/bad.chs" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a damaged game file ended $status"
grep -qx "pawnpost: $work/bad.chs: not a game file, or a damaged one" "$work/err" || fail "no reason: $(cat "$work/err")"
status=0
"$program" --print-pdf "$work/gone.pdf" --card "$work/nowhere.chs" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -qx "pawnpost: $work/nowhere.chs: Unable to open file" "$work/err" || fail "missing file: $(cat "$work/err")"
# --today: a real day prints; one that is not ends with status 1, one line
# on standard error and no PDF.
"$program" --print-pdf "$work/today.pdf" --today 2026-02-01 "$game" 2>/dev/null || fail "--today ended $?"
[ -s "$work/today.pdf" ] || fail "--today printed nothing"
grep -qF "Printed 2026-02-01" <<<"$(text "$work/today.pdf")" || fail "the sheet does not say the day of --today"
"$program" --print-pdf "$work/today.pdf" --card --blank-reply --today 2026-02-01 "$game" 2>/dev/null ||
  fail "--today card ended $?"
grep -qF "Printed 2026-02-01" <<<"$(text "$work/today.pdf")" || fail "the card does not say the day of --today"
rm "$work/today.pdf"
status=0
"$program" --print-pdf "$work/no-day.pdf" --today 2026-02-30 "$game" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^pawnpost: --today " "$work/err" ||
  fail "a day that is not one ended $status: $(cat "$work/err")"
[ ! -e "$work/no-day.pdf" ] || fail "a day that is not one left a PDF"
status=0
"$program" --print-pdf "$work/no/such/folder/out.pdf" "$game" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -qx "pawnpost: $work/no/such/folder/out.pdf: Unable to open file" "$work/err" ||
  fail "unwritable PDF: $(cat "$work/err")"
for args in "--card $game" "--print-pdf $work/x.pdf" "--print-pdf $work/x.pdf $game $game" \
  "--print-pdf $work/x.pdf --paper A5 $game" "--print-pdf $work/x.pdf --export-pgn - $game" \
  "--print-pdf $work/x.pdf --blank-reply $game" "--blank-reply --card $game"; do
  status=0
  # shellcheck disable=SC2086
  "$program" $args 2>/dev/null || status=$?
  [ "$status" -eq 2 ] || fail "'$args' ended $status"
done
[ -z "$(find "$work" -maxdepth 1 -name '*.pdf*' ! -name sheet.pdf ! -name letter.pdf ! -name card.pdf ! -name white.pdf)" ] ||
  fail "a refused print left a file: $(ls "$work")"
echo "print: sheets and cards printed without a display"
