#!/usr/bin/env bash
# Masks what changes from run to run in a console transcript or output file: date, time,
# elapsed and CPU time, user, host, operating system and processor (mask.sed, line by
# line), and the end picture that the clock chooses (end_picture.awk: the picture's lines
# only, when they are one of end_pictures.txt whole). One masking, shared by every test.
# The text's last newline, or its absence, is kept.
# The suite masks thousands of texts, on machines where starting a process may cost tens
# of milliseconds: sed and awk mask, one tail reads the last byte, and only a text that
# comes through a pipe is copied to a file first (it is read twice).
set -o pipefail
here=.
[[ $0 == */* ]] && here=${0%/*}
in=/dev/stdin
if [ ! -f /dev/stdin ]; then
  in=${TMPDIR:-/tmp}/mask.$$.$RANDOM
  set -C  # made afresh, never an existing file
  cat > "$in" || exit 2
  set +C
  trap 'rm -f "$in"' EXIT
fi
mask() {
  sed -E -f "$here/mask.sed" "$in" |
    awk -v pictures="$here/end_pictures.txt" -f "$here/end_picture.awk"
}
# awk ends every line it writes with a newline: where the text's last byte is not one, the
# newline added goes. (A regular file on the standard input is read from its start by each
# reader that opens /dev/stdin.)
last=""
IFS= read -r -N 1 last < <(tail -c 1 "$in")
if [ "$last" != $'\n' ] && [ -s "$in" ]; then
  mask | head -c -1
else
  mask
fi
