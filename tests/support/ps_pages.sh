#!/usr/bin/env bash
# ps_pages.sh FILE.ps: prints the number of pages that Ghostscript draws from the file.
# Fails (status 1, Ghostscript's own text on stderr) when Ghostscript reports an error or
# does not finish within a minute. One cheap pass: the null device, with an end-of-page
# hook that counts the pages shown (in global memory, out of reach of the file's own
# save and restore).
set -u
ps=$1
count='currentglobal true setglobal globaldict /tvpages 0 put setglobal
<< /EndPage { exch pop 2 ne dup { globaldict /tvpages 2 copy get 1 add put } if } >> setpagedevice'
out=$(timeout 60 gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage -c "$count" -f "$ps" \
        -c 'globaldict /tvpages get =' 2>&1)
st=$?
last=$(printf '%s\n' "$out" | tail -n 1)
if [ "$st" != 0 ] || printf '%s\n' "$out" | grep -qi 'error' || ! [[ "$last" =~ ^[0-9]+$ ]]; then
  printf '%s\n' "$out" | head -20 >&2
  [ "$st" = 124 ] && echo "Ghostscript did not finish within 60 s" >&2
  exit 1
fi
echo "$last"
