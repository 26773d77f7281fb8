#!/usr/bin/env bash
# Masks what changes from run to run in a console transcript or output file: date, time,
# elapsed and CPU time, user, host, operating system and processor (mask.sed, line by
# line), and the end picture that the clock chooses (end_picture.awk: the picture's lines
# only, when they are one of end_pictures.txt whole). One masking, shared by every test.
# The text's last newline, or its absence, is kept.
set -o pipefail
here=$(cd "$(dirname "$0")" && pwd)
in=$(mktemp)
trap 'rm -f "$in"' EXIT
cat > "$in" || exit 2
mask() {
  sed -E -f "$here/mask.sed" "$in" |
    awk -v pictures="$here/end_pictures.txt" -f "$here/end_picture.awk"
}
if [ -s "$in" ] && [ "$(tail -c 1 "$in" | od -An -tx1 | tr -d ' ')" != 0a ]; then
  mask | head -c -1
else
  mask
fi
