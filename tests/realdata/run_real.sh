#!/usr/bin/env bash
# Runs one check on a real well log: tests/realdata/NAME/ holds
#   file      the name of the log in the shared real-data folder
#   stdin     the lines typed
#   expected  the expected console text, after masking
# or, for the whole analysis of the log (whole.sh), instead of stdin and expected
#   whole     the reading and borehole parameters of the log
# The real logs are read in place (linked into a scratch folder), never copied into the
# project. The shared folder is ../shared/data/real next to the project root (or next to
# any folder above the source tree, so that a checkout in a subfolder finds it too), or
# the folder named by TORVANIK_REAL_DATA. Without it the check reports itself skipped
# (exit status 77).
# Console lines that show a line of the log (the header display) are masked as
# "<file line>", so that no line of the log is kept in the expected text.
set -u
dir=$(cd "$1" && pwd)
bindir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)

. "$here/real_folder.sh"
real=$(real_folder "$src")
log=$(tr -d ' \n' < "$dir/file")
if [ -z "$real" ] || [ ! -r "$real/$log" ]; then
  echo "skipped: real log $log not found (../shared/data/real next to the project root)"
  exit 77
fi
# A folder with a settings file "whole" runs the whole analysis on its log.
if [ -f "$dir/whole" ]; then
  export TORVANIK_REAL_DATA=$real
  exec bash "$here/whole.sh" "$dir" "$bindir"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$real/$log" "$work/$log"
cd "$work" || exit 1
timeout 120 "$bindir/torvanik_ps" < "$dir/stdin" > "$work/.console" 2>&1
st=$?
fail=0
if [ "$st" != 0 ]; then
  echo "exit status $st, expected 0"
  fail=1
fi
# Lines of the log that a console line shows (trimmed, at least 6 characters).
"$src/tests/support/mask.sh" < "$work/.console" |
  awk -v las="$real/$log" '
    BEGIN {
      while ((getline l < las) > 0) {
        sub(/\r$/, "", l); gsub(/^[ \t]+|[ \t]+$/, "", l)
        if (length(l) >= 6) shown[l] = 1
      }
    }
    {
      for (l in shown) if (index($0, l) > 0) { print " <file line>"; next }
      print
    }' > "$work/.console.masked" || fail=1
if [ ! -s "$work/.console.masked" ]; then
  echo "no console text"
  fail=1
fi
awk -v f="$src/tests/support/startup.expected" '
  $0 == "<startup>" { while ((getline l < f) > 0) print l; close(f); next }
  { print }' "$dir/expected" > "$work/.expected"
if ! cmp -s "$work/.console.masked" "$work/.expected"; then
  echo "console text differs from $dir/expected:"
  diff "$work/.expected" "$work/.console.masked" | head -60
  fail=1
fi
exit $fail
