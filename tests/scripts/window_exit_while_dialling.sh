#!/usr/bin/env bash
# The program may end while a dial of the plot window's opening that was given up is still
# under way: its helper thread ends it meanwhile, and what the helper touches then is still
# there (under the sanitizers: no use of freed memory, no leak). A server that holds each
# connection H s, its set-up read, and then closes it: the opening is given up 10 s after
# the first drop, at H + 10.05 s, while the dial begun at 3H + 0.15 s is under way; that
# dial ends at 4H + 0.15 s, 3H - 9.9 s after the opening was given up, as the program ends
# (it has one plot to make and quits). Ten runs side by side, with H from 3.30 to 3.75 s,
# so that the dial ends from 0 to 1.35 s after the opening was given up. Each run: exit
# status 1, the frame of an unopened window that says "cannot open display", nothing on
# the standard error.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
page_on_own_x
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:print_suppressions=0"
holds=(3.30 3.35 3.40 3.45 3.50 3.55 3.60 3.65 3.70 3.75)
runs=()
for h in "${holds[@]}"; do
  mkdir "held$h"
  cp demowell.txt nurex9_ini.txt answers.txt "held$h"/
  (cd "held$h" && timeout 60 env -u XAUTHORITY HOME=/nonexistent "$bindir/torvanik_xrelay" \
    --to "$server" --close-first 1000000 --close-after "$h" -- "$bindir/torvanik_qz" \
    < answers.txt > console.txt 2> err.txt
   echo $? > status.txt) &
  runs+=($!)
done
wait "${runs[@]}"
for h in "${holds[@]}"; do
  d=held$h
  expect_status "held $h s" "$(cat "$d/status.txt")" 1
  grep -qE '^ => cannot open display 127\.0\.0\.1:[0-9]+$' "$d/console.txt" ||
    fail "held $h s: the frame says: $(grep -A1 'COULD NOT' "$d/console.txt" | tail -1)"
  [ -s "$d/err.txt" ] && fail "held $h s: text on the standard error: $(head -3 "$d/err.txt")"
done
echo "${#holds[@]} runs"
finish
