#!/usr/bin/env bash
# What the command line writes and what it leaves alone, with the real
# program and no display: read-only files (judged as the user who runs it
# would be judged, and as an ordinary user too when run as root), names that
# are not regular files, the strays a killed import leaves, and a new folder
# that runs out of room.
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

fail() { echo "writes: $*" >&2; exit 1; }

printf '[White "Ann"]\n[Black "Bob"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n' >"$work/one.pgn"
"$program" --import-pgn "$work/one.pgn" --output "$work/g" 2>/dev/null || fail "no game file to start from"
game="$work/g/0001.chs"
chmod 644 "$game"

# The three outputs of one game file: the command for an output named $1.
output() {
  case "$2" in
    print-pdf) echo --print-pdf "$1" "$game" ;;
    export-pgn) echo --export-pgn "$1" "$game" ;;
    export-numeric) echo --export-numeric "$1" "$game" ;;
  esac
}
commands=(print-pdf export-pgn export-numeric)

# Runs the program as the ordinary user "nobody" when run as root, so that
# the kernel's own judgement of the rights is seen too; as another user it
# is that user already.
ordinary=()
if [ "$(id -u)" -eq 0 ]; then
  if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    ordinary=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    echo "writes: setpriv cannot run as nobody; the ordinary user's rows are skipped"
  fi
fi

# A read-only file is refused and kept, for every output; one the user may
# write is replaced. As root only the mode binds: 0444 and 0400 are
# read-only, 0644 is not.
check_read_only() {  # runner... -- folder owner
  local -a runner=()
  while [ "$1" != -- ]; do runner+=("$1"); shift; done
  shift
  local dir="$1" owner="$2" cmd mode target status
  mkdir -p "$dir"
  chown "$owner" "$dir" 2>/dev/null || true
  for cmd in "${commands[@]}"; do
    for mode in 0444 0400; do
      target="$dir/$cmd-$mode.out"
      printf 'kept\n' >"$target"
      chown "$owner" "$target" 2>/dev/null || true
      chmod "$mode" "$target"
      status=0
      # shellcheck disable=SC2046
      "${runner[@]}" "$program" $(output "$target" "$cmd") 2>"$work/ro.err" || status=$?
      [ "$status" -eq 1 ] || fail "$cmd over a $mode file ended $status ($owner)"
      grep -qxF "pawnpost: $target is read-only; it is left as it is" "$work/ro.err" ||
        fail "$cmd over a $mode file ($owner): $(cat "$work/ro.err")"
      [ "$(cat "$target")" = kept ] || fail "$cmd replaced a $mode file ($owner)"
    done
    target="$dir/$cmd-0644.out"
    printf 'old\n' >"$target"
    chown "$owner" "$target" 2>/dev/null || true
    chmod 0644 "$target"
    # shellcheck disable=SC2046
    "${runner[@]}" "$program" $(output "$target" "$cmd") 2>"$work/ro.err" || fail "$cmd over 0644: $(cat "$work/ro.err")"
    ! cmp -s "$target" <(printf 'old\n') || fail "$cmd did not replace a 0644 file ($owner)"
  done
  # --overwrite does not reach a read-only game file either.
  mkdir -p "$dir/games"
  chown "$owner" "$dir/games" 2>/dev/null || true
  printf 'kept\n' >"$dir/games/0001.chs"
  chown "$owner" "$dir/games/0001.chs" 2>/dev/null || true
  chmod 0444 "$dir/games/0001.chs"
  status=0
  "${runner[@]}" "$program" --import-pgn "$work/one.pgn" --output "$dir/games" --overwrite 2>"$work/ro.err" || status=$?
  [ "$status" -eq 1 ] || fail "import over a read-only file ended $status ($owner)"
  grep -qxF "pawnpost: game 1: $dir/games/0001.chs is read-only; it is left as it is" "$work/ro.err" ||
    fail "import over a read-only file ($owner): $(cat "$work/ro.err")"
  [ "$(cat "$dir/games/0001.chs")" = kept ] || fail "--overwrite replaced a read-only file ($owner)"
}
check_read_only -- "$work/mine" "$(id -u)"
if [ ${#ordinary[@]} -gt 0 ]; then
  check_read_only "${ordinary[@]}" -- "$work/nobody" nobody
  # The folder is nobody's, the file root's: a rename would go through, but
  # nobody has no right to write the file.
  printf 'kept\n' >"$work/nobody/roots.pgn"
  chmod 0644 "$work/nobody/roots.pgn"
  status=0
  "${ordinary[@]}" "$program" --export-pgn "$work/nobody/roots.pgn" "$game" 2>"$work/ro.err" || status=$?
  [ "$status" -eq 1 ] && grep -qxF "pawnpost: $work/nobody/roots.pgn is read-only; it is left as it is" "$work/ro.err" ||
    fail "another user's file: $status $(cat "$work/ro.err")"
  [ "$(cat "$work/nobody/roots.pgn")" = kept ] || fail "another user's file was replaced"
fi

# A name that is no regular file is refused with one text by every output.
mkdir "$work/odd"
mkfifo "$work/odd/pipe"
ln -s nowhere/none "$work/odd/dangling"
mkdir "$work/odd/folder"
odd=(pipe dangling folder)
if mknod "$work/odd/device" c 1 3 2>/dev/null; then odd+=(device); fi
for cmd in "${commands[@]}"; do
  for name in "${odd[@]}"; do
    target="$work/odd/$name"
    kind=$(stat -c %F "$target")
    status=0
    # shellcheck disable=SC2046
    "$program" $(output "$target" "$cmd") 2>"$work/odd.err" || status=$?
    [ "$status" -eq 1 ] || fail "$cmd to a $name ended $status"
    grep -qxF "pawnpost: $target is not a regular file (a device, a pipe, a folder or a link that leads nowhere); it is left as it is" \
      "$work/odd.err" || fail "$cmd to a $name: $(cat "$work/odd.err")"
    [ "$(stat -c %F "$target")" = "$kind" ] || fail "$cmd replaced the $name"
  done
done

# Ten thousand games imported, then imported again with --overwrite and
# killed while the saves wait for their round's commit: hidden temporary
# files stay. A run without --overwrite skips every game, as all exist, and
# still leaves none of them; nor does any run that writes into a folder.
games=10000
awk -v n="$games" 'BEGIN { for (i = 1; i <= n; i++) printf "[White \"P%d\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n", i }' >"$work/many.pgn"
"$program" --import-pgn "$work/many.pgn" --output "$work/many" 2>/dev/null || fail "first import of $games games"
strays() { find "$1" -maxdepth 1 -name '.*.pawnpost-??????' | wc -l; }
"$program" --import-pgn "$work/many.pgn" --output "$work/many" --overwrite 2>/dev/null &
pid=$!
while [ "$(strays "$work/many")" -lt 100 ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
left=$(strays "$work/many")
[ "$left" -ge 100 ] || fail "the import ended before it could be killed ($left temporary files)"
printf 'not ours\n' >"$work/many/.0001.chs.pawnpost-kept"   # not our pattern: five letters
mkdir "$work/other"
printf 'x' >"$work/other/.0001.chs.pawnpost-abcdef"         # another folder
status=0
"$program" --import-pgn "$work/many.pgn" --output "$work/many" 2>"$work/again.err" || status=$?
[ "$status" -eq 1 ] || fail "the import over existing files ended $status"
grep -qx "pawnpost: imported 0 of $games games into $work/many." "$work/again.err" || fail "$(tail -1 "$work/again.err")"
[ "$(strays "$work/many")" -eq 0 ] || fail "$(strays "$work/many") of $left temporary files left after a rerun"
[ -f "$work/many/.0001.chs.pawnpost-kept" ] && [ -f "$work/other/.0001.chs.pawnpost-abcdef" ] ||
  fail "a file not ours, or in another folder, was removed"
for cmd in "${commands[@]}"; do
  for stray in .0001.chs.pawnpost-Ab12Cd .notes.txt.pawnpost-zZ9y8X; do printf 'x' >"$work/many/$stray"; done
  mkdir "$work/many/.box.pawnpost-Qw3rTy" && printf 'x' >"$work/many/.box.pawnpost-Qw3rTy/1.chs"
  # shellcheck disable=SC2046
  "$program" $(output "$work/many/out.$cmd" "$cmd") 2>/dev/null || fail "$cmd into the folder"
  [ "$(strays "$work/many")" -eq 0 ] || fail "$cmd left strays: $(ls -A "$work/many" | grep pawnpost-)"
done
[ -f "$work/many/.0001.chs.pawnpost-kept" ] || fail "an export removed a file not ours"

# A new folder that runs out of room is not put in place: nothing stands
# under its name, nothing is left beside it, and the message says what was
# written where. A small file system of its own in a mount namespace of its
# own, which goes when the run ends.
namespace=()
if unshare -m true 2>/dev/null; then
  namespace=(unshare -m --propagation private)
elif unshare -rm true 2>/dev/null; then
  namespace=(unshare -rm --propagation private)
fi
mkdir "$work/small"
# shellcheck disable=SC2016
if [ ${#namespace[@]} -gt 0 ] && "${namespace[@]}" sh -c 'mount -t tmpfs -o size=1m tmpfs "$1"' - "$work/small" 2>/dev/null; then
  "${namespace[@]}" sh -c 'mount -t tmpfs -o size=1m tmpfs "$1" || exit 9
    "$2" --import-pgn "$3" --output "$1/games" 2>"$4/full.err"; echo $? >"$4/full.status"
    ls -A "$1" >"$4/full.left"' - "$work/small" "$program" "$work/many.pgn" "$work"
  [ "$(cat "$work/full.status")" -eq 1 ] || fail "the import into a full disk ended $(cat "$work/full.status")"
  [ ! -s "$work/full.left" ] || fail "a full disk left: $(head -3 "$work/full.left")"
  grep -qE "^pawnpost: game [0-9]+: Unable to write file \(No space left on device\); nothing is put in place: the hidden folder beside $work/small/games, which held [0-9]+ game files?, is removed, and $work/small/games is not made$" \
    "$work/full.err" || fail "full disk: $(cat "$work/full.err")"
  grep -qx "pawnpost: imported 0 of $games games into $work/small/games." "$work/full.err" ||
    fail "full disk summary: $(tail -1 "$work/full.err")"
  [ "$(wc -l <"$work/full.err")" -eq 2 ] || fail "a full disk says more than two lines: $(head -5 "$work/full.err")"
else
  echo "writes: no small file system can be mounted here; the full disk is left to the write fault rows"
fi
echo "writes: read-only files, odd names, strays and a full disk checked"
