#!/usr/bin/env bash
# Installs the build into a staging folder, as a packager would, and checks
# that exactly the expected files arrive, each icon in the size its folder names.
#   install_check.sh BUILD-DIR EXPECTED-LIST
set -euo pipefail
build=$1
expected=$2

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

status=0
if ! diff -u "$expected" <(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); then
  echo "install_check: the installed files differ from $(basename "$expected") (- expected, + installed)"
  status=1
fi

for icon in "$stage"/usr/share/icons/hicolor/*/apps/*.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  size=$(file -b "$icon" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
  [ "$size" = "$folder" ] || { echo "install_check: $icon is ${size:-not a PNG}, not $folder"; status=1; }
done

[ -x "$stage/usr/games/pawnpost" ] || { echo "install_check: the program is not executable"; status=1; }
[ $status -eq 0 ] && echo "install_check: $(wc -l <"$expected") files installed where they belong"
exit $status
