#!/usr/bin/env bash
# pawnpost --desk on the fixture folder, with no display at all: the text
# table and the JSON rows, most urgent first, with the player's names given
# by --name and by My Name's setting, and the remembered folder.
#   desk.sh PROGRAM FOLDER
set -euo pipefail
program="$1"
folder="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config"
# The fixture's dates are of February 2027: the desk counts from the day
# --today gives.
today=(--today 2027-03-01)

fail() { echo "desk: $*" >&2; exit 1; }
same() {  # same WHAT EXPECTED ACTUAL
  diff -u "$2" "$3" >&2 || fail "$1 differs"
}

cat >"$work/text.expected" <<'TEXT'
Opponent     To move     Days  My days left  Opponent's days left  Last move  Moves  Colour  Event              File
Hans Müller  Your move      1            48                    46  Nf7           77  Black   Postal friendly    hans.chs
Ana García   Your move      2                                      Nc6          114  White   Club Championship  ana.chs
Tom Baker    Repeat due    15            57                    57  Ng6          109  Black   ICCF World Cup 24  tom-repeat.chs
Lee Wong     Waiting        3            60                    60  Nc2           70  Black   Olympiad prelim    lee.chs
Petra Black  Drawn                                                 Nf6           40  White   ICCF World Cup 24  drawn-cup.chs
             Unreadable                                                                                         damaged.chs     not a game file, or a damaged one
TEXT
# The variable older test scripts set is not read: the day is --today's.
PAWNPOST_TODAY=2000-01-01 "$program" --desk "$folder" "${today[@]}" --name " john  SMITH " >"$work/text" 2>"$work/err" || fail "--desk ended $?: $(cat "$work/err")"
same "the text table" "$work/text.expected" "$work/text"
[ ! -s "$work/err" ] || fail "--desk wrote to standard error: $(cat "$work/err")"

# The names of the opponents instead: every side turns, and so does the order.
cat >"$work/json.expected" <<'JSON'
[
  {"file": "tom-repeat.chs", "white": "Tom Baker", "black": "John Smith", "event": "ICCF World Cup 24", "my_colour": "white", "pairs": 109, "last_move": "Ng6", "state": "your-move", "days": 15, "days_left": 42, "my_days_left": 57, "opponent_days_left": 57, "repeat": false, "report_to_director": false, "repeats_sent": 0, "draw_offered": false, "error": null},
  {"file": "lee.chs", "white": "Lee Wong", "black": "John Smith", "event": "Olympiad prelim", "my_colour": "white", "pairs": 70, "last_move": "Nc2", "state": "your-move", "days": 3, "days_left": 57, "my_days_left": 60, "opponent_days_left": 60, "repeat": false, "report_to_director": false, "repeats_sent": 0, "draw_offered": false, "error": null},
  {"file": "ana.chs", "white": "John Smith", "black": "Ana García", "event": "Club Championship", "my_colour": "black", "pairs": 114, "last_move": "Nc6", "state": "waiting", "days": 2, "days_left": null, "my_days_left": null, "opponent_days_left": null, "repeat": false, "report_to_director": false, "repeats_sent": 0, "draw_offered": false, "error": null},
  {"file": "hans.chs", "white": "Hans Müller", "black": "John Smith", "event": "Postal friendly", "my_colour": "white", "pairs": 77, "last_move": "Nf7", "state": "waiting", "days": 1, "days_left": 47, "my_days_left": 46, "opponent_days_left": 48, "repeat": false, "report_to_director": false, "repeats_sent": 0, "draw_offered": false, "error": null},
  {"file": "drawn-cup.chs", "white": "John Smith", "black": "Petra Black", "event": "ICCF World Cup 24", "my_colour": "black", "pairs": 40, "last_move": "Nf6", "state": "drawn", "days": null, "days_left": null, "my_days_left": null, "opponent_days_left": null, "repeat": false, "report_to_director": false, "repeats_sent": 0, "draw_offered": false, "error": null},
  {"file": "damaged.chs", "white": null, "black": null, "event": null, "my_colour": null, "pairs": null, "last_move": null, "state": null, "days": null, "days_left": null, "my_days_left": null, "opponent_days_left": null, "repeat": null, "report_to_director": null, "repeats_sent": null, "draw_offered": null, "error": "not a game file, or a damaged one"}
]
JSON
"$program" --desk "$folder" "${today[@]}" --json --name "Hans Müller" --name "Ana García" --name "Lee Wong" --name "Tom Baker" \
  --name "Petra Black" >"$work/json" || fail "--desk --json ended $?"
same "the JSON" "$work/json.expected" "$work/json"
if command -v python3 >/dev/null; then
  python3 -c 'import json, sys; rows = json.load(open(sys.argv[1])); assert all(list(r) == ["file", "white", "black", "event", "my_colour", "pairs", "last_move", "state", "days", "days_left", "my_days_left", "opponent_days_left", "repeat", "report_to_director", "repeats_sent", "draw_offered", "error"] for r in rows)' "$work/json" ||
    fail "the JSON does not read back with exactly its keys"
fi

# Without FOLDER: the desk's remembered folder, and My Name's names.
status=0
"$program" --desk >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--desk with no folder chosen ended $status"
grep -q "needs a folder" "$work/err" || fail "no reason for the missing folder: $(cat "$work/err")"
mkdir -p "$work/config/Pawnpost"
printf '[desk]\nfolder=%s\n\n[player]\nnames=John Smith\n' "$folder" >"$work/config/Pawnpost/Pawnpost.conf"
"$program" --desk --today=2027-03-01 >"$work/text" || fail "--desk on the remembered folder ended $?"
same "the remembered folder's table" "$work/text.expected" "$work/text"

status=0
"$program" --desk "$work/no-such-folder" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--desk on a missing folder ended $status"
status=0
"$program" --json 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--json without --desk ended $status"

# Another day moves every count; a day that is not one ends with status 1
# and one line on standard error, before any folder is read.
"$program" --desk "$folder" --today 2027-03-11 --name "John Smith" >"$work/later" || fail "--desk --today ended $?"
grep -q "^Hans Müller  Your move     11 " "$work/later" || fail "ten days later, not counted from --today: $(head -2 "$work/later")"
for day in 2027-02-29 2027-3 tomorrow ""; do
  status=0
  "$program" --desk "$folder" --today "$day" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "--today '$day' ended $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^pawnpost: --today " "$work/err" ||
    fail "--today '$day' said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "--today '$day' wrote a desk"
done
echo "desk: the text and the JSON as expected"
