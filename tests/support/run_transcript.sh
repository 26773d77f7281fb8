#!/usr/bin/env bash
# Runs one transcript test: tests/transcripts/NAME/ holds
#   stdin            the lines typed
#   expected         the expected console text (after masking)
#   program          optional: torvanik_ps (default), torvanik_qz (run on an X server of
#                    its own, screen 1280x1024) or torvanik_driver
#   status           optional: the expected exit status (default 0)
#   files/           optional: input files copied into the working folder first
#   links            optional: lines "NAME TARGET", symbolic links made in the working
#                    folder (e.g. a file that the run writes, on /dev/full)
#   expected_files/  optional: files the run must leave, compared byte for byte
# Every PostScript file the run leaves is checked with Ghostscript.
set -u
dir=$(cd "$1" && pwd)
bindir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
prog=torvanik_ps
[ -f "$dir/program" ] && prog=$(tr -d ' \n' < "$dir/program")
want_status=0
[ -f "$dir/status" ] && want_status=$(tr -d ' \n' < "$dir/status")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window program shows its window on an X server of the test's own, with a fixed
# screen (the transcripts hold the screen size and the window bounds): whatever display
# the suite runs under, the run passes or fails for the program's own reasons.
if [ "$prog" = torvanik_qz ]; then
  . "$here/own_xserver.sh"
  xdir=$(mktemp -d)
  trap 'stop_own_x; rm -rf "$work" "$xdir"' EXIT
  cd "$xdir" && start_own_x 1280x1024x24 || exit 1
fi
# Links in files/ (e.g. to the synthetic wells under examples/) are copied as the files.
[ -d "$dir/files" ] && cp -rL "$dir/files/." "$work/"
cd "$work" || exit 1
if [ -f "$dir/links" ]; then
  while read -r name target; do
    [ -n "$name" ] && ln -s "$target" "$work/$name"
  done < "$dir/links"
fi
timeout 60 "$bindir/$prog" < "$dir/stdin" > "$work/.console" 2>&1
st=$?
fail=0
if [ "$st" != "$want_status" ]; then
  echo "exit status $st, expected $want_status"
  fail=1
fi
"$here/mask.sh" < "$work/.console" > "$work/.console.masked"
# A line "<startup>" in the expected text stands for the program's start-up lines,
# kept once in startup.expected.
awk -v f="$here/startup.expected" '
  $0 == "<startup>" { while ((getline l < f) > 0) print l; close(f); next }
  { print }' "$dir/expected" > "$work/.expected"
# awk ends the last line with a newline; keep the file's own ending.
if [ -s "$dir/expected" ] && [ "$(tail -c1 "$dir/expected" | od -An -c | tr -d ' ')" != '\n' ]; then
  truncate -s -1 "$work/.expected"
fi
if ! cmp -s "$work/.console.masked" "$work/.expected"; then
  echo "console text differs from $dir/expected:"
  diff "$work/.expected" "$work/.console.masked" | head -40
  fail=1
fi
if [ -d "$dir/expected_files" ]; then
  for f in "$dir"/expected_files/*; do
    b=$(basename "$f")
    if [ ! -f "$work/$b" ]; then
      echo "missing output file $b"
      fail=1
    elif ! "$here/mask.sh" < "$work/$b" | cmp -s - "$f"; then
      echo "output file $b differs:"
      "$here/mask.sh" < "$work/$b" | diff "$f" - | head -40
      fail=1
    fi
  done
fi
for ps in "$work"/*.ps "$work"/Next_plot*; do
  [ -f "$ps" ] || continue
  # One Ghostscript pass (with a time limit) checks the file and counts the pages it
  # draws: they must be the pages the file announces.
  if ! drawn=$("$here/ps_pages.sh" "$ps" 2> "$work/.gs"); then
    echo "Ghostscript rejects $(basename "$ps"):"
    head -20 "$work/.gs"
    fail=1
    continue
  fi
  announced=$(grep -c '^%%Page:' "$ps")
  if [ "$drawn" != "$announced" ]; then
    echo "$(basename "$ps"): Ghostscript draws $drawn pages, the file announces $announced"
    fail=1
  fi
done
exit $fail
