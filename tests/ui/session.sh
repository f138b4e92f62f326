#!/usr/bin/env bash
# The real program's start in odd sessions. Without a display it says so in
# one line and fails. Under a virtual X server, with XDG_RUNTIME_DIR unset or
# open to others, it starts without a word on its error output, keeps its
# single-instance lock in a private folder of its own, and a second copy still
# sees the first: the first opens maximised, the second not.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  program=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  status=0

  for display in unset :4711; do
    if [ "$display" = unset ]; then
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err" && rc=0 || rc=$?
    else
      env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" >"$work/out" 2>"$work/err" && rc=0 || rc=$?
    fi
    echo "session: display $display: exit $rc: $(cat "$work/err")"
    [ "$rc" -ne 0 ] || { echo "session: the program did not fail without a display"; status=1; }
    [ "$(wc -l <"$work/err")" -eq 1 ] && [ ! -s "$work/out" ] || { echo "session: not one line"; status=1; }
    grep -q "xvfb-run" "$work/err" || { echo "session: no word on Xvfb"; status=1; }
  done

  "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x800x24" "$0" --inside "$program" "$work" || status=$?
  exit $status
fi
program=$2
work=$3

# shellcheck source=../support/windows.sh
. "$(dirname "$0")/../support/windows.sh"
width_of() { xwininfo -id "$1" | sed -n 's/^ *Width: *//p'; }

status=0
for runtime in unset open; do
  tmp="$work/tmp-$runtime"
  mkdir -p "$tmp"
  if [ "$runtime" = unset ]; then
    run() { env -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$program" 2>>"$1" & }
    lock="$tmp/pawnpost-$(id -u)/pawnpost.lock"
  else
    mkdir -m 755 "$work/open"
    run() { XDG_RUNTIME_DIR="$work/open" TMPDIR="$tmp" "$program" 2>>"$1" & }
    lock="$tmp/pawnpost-$(id -u)/pawnpost.lock"
  fi
  run "$work/err-first-$runtime"
  first=$!
  w1=$(wait_window) || { echo "session: no window with XDG_RUNTIME_DIR $runtime"; cat "$work/err-first-$runtime"; kill $first; exit 1; }
  run "$work/err-second-$runtime"
  second=$!
  w2=$(wait_window "$w1") || { echo "session: no second window with XDG_RUNTIME_DIR $runtime"; kill $first $second; exit 1; }
  sleep 0.5
  width1=$(width_of "$w1")
  width2=$(width_of "$w2")
  echo "session: XDG_RUNTIME_DIR $runtime: first copy $width1 pixels wide, second $width2; lock $lock"
  [ "$width1" -eq 1280 ] && [ "$width2" -lt 1280 ] || { echo "session: the second copy did not see the first"; status=1; }
  [ -e "$lock" ] || { echo "session: the lock is not in the program's own folder"; status=1; }
  [ "$(stat -c %a "$(dirname "$lock")")" = 700 ] || { echo "session: the lock's folder is not private"; status=1; }
  kill $second $first
  wait $second $first 2>/dev/null || true
  for copy in first second; do
    if [ -s "$work/err-$copy-$runtime" ]; then
      echo "session: the $copy copy warned:"
      cat "$work/err-$copy-$runtime"
      status=1
    fi
  done
done

# A lock file that names no process, empty or garbage as a crash or a full
# disk leaves it, is stale: the next copy opens maximised all the same.
for left in empty garbage; do
  runtime="$work/stale-$left"
  mkdir -m 700 "$runtime"
  if [ "$left" = empty ]; then : >"$runtime/pawnpost.lock"; else printf 'x\001\377garbage' >"$runtime/pawnpost.lock"; fi
  XDG_RUNTIME_DIR="$runtime" "$program" 2>>"$work/err-stale" &
  copy=$!
  w=$(wait_window) || { echo "session: no window after an $left lock file"; kill $copy; exit 1; }
  sleep 0.5
  width=$(width_of "$w")
  echo "session: $left lock file left: $width pixels wide"
  [ "$width" -eq 1280 ] || { echo "session: the $left lock file was not taken as stale"; status=1; }
  kill $copy
  wait $copy 2>/dev/null || true
done

[ $status -eq 0 ] && echo "session: no display told in one line; odd runtime folders start quietly; stale locks are taken"
exit $status
