#!/usr/bin/env bash
# Checks one of the desktop files with the tool that the desktop itself trusts.
#   validate.sh desktop  FILE   launcher entry: no error, no warning, no hint
#   validate.sh metainfo FILE   software-centre listing: no error, no warning
#   validate.sh mime FILE ID    file-type package: well-formed, and the MIME database
#                               built from it maps *.chs to the type and the type to icon ID
#   validate.sh manual   FILE [PROGRAM]
#                               manual page: formats without a warning and, with
#                               PROGRAM, has an entry for each option of its --help, once
set -euo pipefail
kind=$1
file=$2

case "$kind" in
  desktop)
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    # A PGN file opened from the desktop comes to the program too.
    grep -q '^MimeType=.*application/vnd\.chess-pgn;' "$file" || { echo "the entry does not list the PGN type"; exit 1; }
    ;;
  metainfo)
    appstreamcli validate --no-net --explain "$file"
    ;;
  mime)
    id=$3
    xmllint --noout "$file"
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    mkdir -p "$data/mime/packages"
    cp "$file" "$data/mime/packages/"
    # Anything the database tool says is a complaint about the package.
    out=$(XDG_DATA_DIRS="$data" update-mime-database "$data/mime" 2>&1) || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    grep -qxF '50:application/x-pawnpost-game:*.chs' "$data/mime/globs2" || { echo "no *.chs glob:"; cat "$data/mime/globs2"; exit 1; }
    grep -qxF "application/x-pawnpost-game:$id" "$data/mime/icons" || { echo "not the program's icon:"; cat "$data/mime/icons"; exit 1; }
    ;;
  manual)
    out=$(zcat -f "$file" | groff -man -ww -z 2>&1) || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    if [ -n "${3:-}" ]; then
      entries=$(zcat -f "$file" | groff -man -Tascii -P-cbou 2>/dev/null | sed -n 's/^       \(-., \)\{0,1\}\(--[a-z-]*\).*/\2/p')
      for option in $("$3" --help | sed -n 's/^  \(-., \)\{0,1\}\(--[a-z-]*\).*/\2/p'); do
        count=$(grep -cxF -- "$option" <<<"$entries" || true)
        [ "$count" = 1 ] || { echo "the manual page has $count entries for $option"; exit 1; }
      done
    fi
    ;;
  *)
    echo "validate.sh: unknown kind $kind" >&2
    exit 2
    ;;
esac
echo "validate.sh: $kind $(basename "$file") is valid"
