#!/usr/bin/env bash
# pawnpost --move-message with no display at all: the message of a game made
# by the real program's import, its repeat, and the refusals of a game with no
# move to send and of a damaged file.
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config"

fail() { echo "movemessage: $*" >&2; exit 1; }

cat >"$work/in.pgn" <<'PGN'
[Event "ICCF Open"]
[White "Ann"]
[Black "Bob"]

1. e4 {[%ccsnt 2026.12.01]} e5 {[%ccsnt 2026.12.04]} 2. Nf3 {[%ccsnt 2026.12.09]} *

[Event "ICCF Open"]
[White "Ann"]
[Black "Bob"]

1. e4 e5 *
PGN
"$program" --import-pgn "$work/in.pgn" --output "$work/games" 2>/dev/null || fail "import ended $?"

expected='Subject: ICCF Open: Ann - Bob, 1...e5 2.Nf3

Event: ICCF Open
Game: Ann - Bob

Your 1...e5 of 2026-12-04, received 2026-12-04
My move: 2.Nf3
Sent: 2026-12-09
White: 5 days used
Black: 3 days used

Score:
1.e4 e5 2.Nf3'
got=$("$program" --move-message "$work/games/0001.chs") || fail "--move-message ended $?"
[ "$got" = "$expected" ] || fail "the message is
$got"

got=$("$program" --move-message "$work/games/0001.chs" --repeat 2 --today 2027-01-05) || fail "--repeat ended $?"
[ "$(head -3 <<<"$got" | tail -1)" = "Repeat 2 of the message of 2026-12-09, sent again 2027-01-05" ] ||
  fail "the repeat is
$got"

refused() {
  local expected="$1" out status=0
  shift
  out=$("$program" "$@" 2>&1 >/dev/null) || status=$?
  [ "$status" = 1 ] || fail "$* ended $status, not 1"
  [ "$out" = "$expected" ] || fail "$* said: $out"
}
refused "pawnpost: $work/games/0002.chs: Your reply to 1... e5 is not entered yet." \
  --move-message "$work/games/0002.chs"
printf 'not a game' >"$work/bad.chs"
status=0
"$program" --move-message "$work/bad.chs" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "a damaged file ended $status, not 1"
echo "movemessage: ok"
