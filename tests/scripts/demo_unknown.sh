#!/usr/bin/env bash
# The demo command file examples/demo.cmd on demo wells holding unknown values (not finite
# numbers): each run must take its answers in step with the demo well's own run (the same
# answers taken, one by one, and no frame that waits for a Return but the start-up one),
# end with exit status 0, and leave its plot files whole with the pages of every command
# (120: 29, 130: 5, 140: 5), none holding a NaN or an infinity.
# - each column (Depth, P1Az, C1, C2, RB, DEVI, HAZI) unknown on every row, in the
#   spellings that a file may hold, turned from row to row: a histogram or a statistic
#   that holds no value because every value of its column is unknown says so in a frame
#   that asks nothing, with the count printed whole; with no Depth known, every row is
#   in one window, and the statistics pages give no depths;
# - the P1Az of the 1120 m breakout row (file line 603), inside the window of the wall of
#   140, unknown in five spellings: the half-turn index of the wall and the quarter index
#   of the P1Az panels are never computed from it (the sanitizer build stops at an
#   overflow).
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
spellings=(NaN nan -nan Inf -Inf inf Infinity 1e39 -1e39 3.5e38)
columns=(Depth P1Az C1 C2 RB DEVI HAZI)

# run NAME WELL: the demo command file on WELL (as demowell.txt) in a folder NAME.
run() {
  local name=$1
  mkdir "$name"
  cp "$2" "$name/demowell.txt"
  cp "$examples"/demo_bo.txt "$examples"/demo_pow.txt "$examples"/nurex9_ini.txt "$name"
  (cd "$name" && timeout 300 "$bindir/torvanik_ps" < "$examples/demo.cmd" > console.txt 2>&1)
  expect_status "$name" $? 0
  expect_text "$name" "$name/console.txt" "TERMINATED ON"
  # The answers taken, in order: the echo of each one, and the pauses.
  grep -E '^ New value =|HIT RETURN' "$name/console.txt" > "$name/taken.txt"
}

# check NAME: the run NAME against the demo well's run.
check() {
  local name=$1 f pages
  run "$name" "$name.txt"
  cmp -s demo/taken.txt "$name/taken.txt" ||
    fail "$name: the answers are out of step: $(diff demo/taken.txt "$name/taken.txt" | head -4)"
  for f in log.ps:29 statplot.1.ps:5 wellpers.ps:5; do
    expect_whole_plot "$name" "$name/${f%:*}"
    pages=$(grep -c '^%%Page:' "$name/${f%:*}")
    [ "$pages" = "${f#*:}" ] || fail "$name: ${f%:*} holds $pages pages, not ${f#*:}"
  done
  if grep -l -a -iE '(^|[^a-z])(nan|inf|infinity)([^a-z]|$)' "$name"/*.ps; then
    fail "$name: a page holds a NaN or an infinity"
  fi
}

# checked NAME: check NAME in the background (side by side with others), its lines in
# NAME.check.
checked() {
  at_most "$side_by_side"
  (check "$1") > "$1.check" 2>&1 &
}

run demo "$examples/demowell.txt"
[ "$(grep -c 'HIT RETURN' demo/taken.txt)" = 1 ] || fail "demo: a frame waits for a Return"

# Each column unknown on every row.
for c in 1 2 3 4 5 6 7; do
  name=${columns[$((c - 1))]}
  awk -v c=$c -v sp="${spellings[*]}" 'BEGIN { n = split(sp, s, " ") }
    NR > 2 { $c = s[NR % n + 1] } 1' "$examples/demowell.txt" > "$name.txt"
  checked "$name"
done
# The P1Az of the 1120 m breakout row: a NaN, each infinity, each number beyond single
# precision.
for s in NaN Inf -Inf 1e39 -1e39; do
  awk -v s="$s" 'NR == 603 { $2 = s } 1' "$examples/demowell.txt" > "p1az_$s.txt"
  checked "p1az_$s"
done
wait
cat ./*.check
failures=$((failures + $(cat ./*.check | grep -c '^FAIL')))

# The frames of the histograms that hold no value: each says so and gives the count whole;
# with no Depth known, that the depths are what is unknown.
for name in DEVI C1 Depth; do
  why="ALL DATA UNKNOWN"
  [ "$name" = Depth ] && why="ALL DEPTHS UNKNOWN"
  frames=$(grep -c 'subroutine   hstcompend' "$name/console.txt")
  said=$(grep -A1 '^ nb of unknown data     =' "$name/console.txt" | grep -c "^ ==> $why\$")
  [ "$frames" -ge 1 ] || fail "$name: no frame of an empty histogram"
  [ "$said" -ge "$frames" ] || fail "$name: $frames frames of empty histograms, $said say why"
done
expect_text "DEVI" DEVI/console.txt " nb of unknown data     =  3000"
# No Depth known: the statistics pages give no depths (130 has none to report).
[ "$(grep -a -c 'Depth init' Depth/statplot.1.ps)" = 0 ] ||
  fail "Depth: the statistics pages give depths: $(grep -a -m1 'Depth init' Depth/statplot.1.ps)"
finish
