#!/usr/bin/env bash
# Builds the Debian package from the build folder, reads its control data and
# contents, unpacks it into a throwaway root and, under a virtual X server,
# opens a game file through the launcher entry found there.
#   package_check.sh BUILD-DIR EXPECTED-LIST GAME-FILE WINDOW-NAME [GAME-FILE WINDOW-NAME]...
# WINDOW-NAME is the caption of the window that opening GAME-FILE brings up.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  # On the virtual display: hand the game to the unpacked program through its
  # launcher entry, as a file manager does, wait for the expected window, then
  # end the program.
  root=$2 game=$3 expected=$4
  cd "$(mktemp -d)"  # nothing of the source or build tree at hand
  PATH="$root/usr/games:$PATH" gio launch "$root"/usr/share/applications/*.desktop "$game"
  found="" failed=""
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name "^File Error\$" >/dev/null 2>&1; then failed=yes; break; fi
    if xdotool search --onlyvisible --name "^${expected}\$" >/dev/null 2>&1; then found=yes; break; fi
    sleep 0.1
  done
  for window in $(xdotool search --name "Pawnpost\$" 2>/dev/null); do
    pid=$(xdotool getwindowpid "$window" 2>/dev/null) && kill "$pid" 2>/dev/null || true
  done
  [ -z "$failed" ] || { echo "package_check: the installed program could not open $(basename "$game")"; exit 1; }
  [ -n "$found" ] || { echo "package_check: no '$expected' window after opening $(basename "$game")"; exit 1; }
  echo "package_check: the launcher entry opened $(basename "$game") in the installed program, which showed '$expected'"
  exit 0
fi

build=$1 expected=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "package_check: $*"; status=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package_check: built $(basename "$deb")"

info=$(dpkg-deb --info "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = pawnpost ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Description)" ] || fail "no Description"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
  grep -q "\b$library (" <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done

grep -q "\bstockfish\b" <<<"$(field Recommends)" || fail "Recommends lacks stockfish: $(field Recommends)"

contents=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort)
diff -u "$expected" <(echo "$contents") || fail "the package's files differ from $(basename "$expected") (- expected, + packaged)"

# Debian's own check of the package: no error.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
  echo "package_check: lintian: $(grep -c '^E:' "$work/lintian.log" || true) errors, $(grep -c '^W:' "$work/lintian.log" || true) warnings"
else
  fail "lintian is missing (tools/bootstrap test installs it)"
fi

dpkg -x "$deb" "$work/root"
program="$work/root/usr/games/pawnpost"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version) || fail "--version failed without a display"
[ "$version" = "Pawnpost $(field Version)" ] || fail "--version says '$version'"

while [ $# -ge 2 ]; do
  game=$1 window=$2
  shift 2
  runtime=$(mktemp -d -p "$work")
  chmod 700 "$runtime"
  # The settings the program remembers stay in the throwaway folder too.
  XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime" QT_QPA_PLATFORM=xcb \
    "$(dirname "$0")/../support/virtual-display.sh" "-screen 0 1280x800x24" \
    "$0" --inside "$work/root" "$(realpath "$game")" "$window" || status=1
done
[ $status -eq 0 ] && echo "package_check: the package is complete and its program runs"
exit $status
