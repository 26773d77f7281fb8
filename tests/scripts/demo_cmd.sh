#!/usr/bin/env bash
# The demo command file examples/demo.cmd on the demo well, as scripts/demo.sh runs it: it
# must run to its quit with every answer taken where it was meant (no error frame, exit
# status 0), leave its plot files whole with the pages of every command, and classify the
# rows of the well as the generator built them.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
cp "$examples"/demowell.txt "$examples"/demo_bo.txt "$examples"/demo_pow.txt \
   "$examples"/nurex9_ini.txt .

timeout 150 "$bindir/torvanik_ps" < "$examples/demo.cmd" > console.txt 2>&1
expect_status "demo" $? 0
if grep -q '^ \*\*\*  *ERROR  *\*\*\*$' console.txt; then fail "demo: an error frame"; fi
expect_text "demo" console.txt "New value =          9999"
expect_text "demo" console.txt "TERMINATED ON"

# Plot files: whole, and one page per page command (120: the cross plot and 28 pages;
# 130: five statistics pages; 140: five projections).
expect_whole_plot "demo" log.ps
expect_whole_plot "demo" wellpers.ps
for f in *.ps; do [ "$f" = log.ps ] || [ "$f" = wellpers.ps ] || expect_whole_plot "demo" "$f"; done
[ "$(grep -c '^%%Page:' log.ps)" = 29 ] || fail "log.ps holds $(grep -c '^%%Page:' log.ps) pages, not 29"
[ "$(grep -c '^%%Page:' statplot.1.ps)" = 5 ] ||
  fail "statplot.1.ps holds $(grep -c '^%%Page:' statplot.1.ps) pages, not 5"
[ "$(grep -c '^%%Page:' wellpers.ps)" = 5 ] ||
  fail "wellpers.ps holds $(grep -c '^%%Page:' wellpers.ps) pages, not 5"

# Output files: the full output holds every row; both exports are written.
rows=$(grep -c -E '^[[:space:]]*-?[0-9]+\.[0-9]+' demowell.txt.all.out.txt 2>/dev/null)
[ "$rows" = 3000 ] || fail "the full output holds ${rows:-no} rows, not 3000"
for f in demowell.txt_extr_ase.txt demowell.txt_extr_ade.txt; do
  [ -s "$f" ] || fail "no export $f"
done

# The caliper-size couples of page 355 (rows of 0.2 m): gauge hole; breakouts 1100-1140 and
# 1280-1310 and the key seat 1380-1410 (G+E); washout 1200-1230 (E+E); C1 saturated
# 1460-1475 (E+S), both 1475-1490 (S+S); under gauge 1520-1550 (R+R).
couples=$(awk '
  /New value = +[0-9]+ *$/ && $NF + 0 >= 100 { cmd = $NF }
  { l3 = l2; l2 = l1; l1 = $0 }
  cmd == 355 && /Number of   tested data =/ { code = l3; gsub(/ /, "", code) }
  cmd == 355 && /Number of retained data =/ { printf "%s=%d ", code, $NF }' console.txt)
want="R+R=150 R+G=0 R+E=0 R+S=0 G+G=2050 G+E=500 G+S=0 E+E=150 E+S=75 S+E=0 S+S=75 "
[ "$couples" = "$want" ] || fail "caliper-size couples: $couples; expected $want"

# The second row's Depth unknown: every page of 120, 130 and 140 is drawn, in step, and its
# caption gives the step of the known depths, as for the well without that row.
captions() { grep -a -h -o '(Depth init = .*)' log.ps statplot.1.ps wellpers.ps; }
mkdir unknown deleted
awk 'NR == 4 { $1 = "NaN" } 1' demowell.txt > unknown/demowell.txt
awk 'NR != 4' demowell.txt > deleted/demowell.txt
for d in unknown deleted; do
  cp demo_bo.txt demo_pow.txt nurex9_ini.txt "$d"
  (cd "$d" && timeout 150 "$bindir/torvanik_ps" < "$examples/demo.cmd" > console.txt 2>&1)
  expect_status "demo, $d row 2" $? 0
  has_frame "$d/console.txt" && fail "demo, $d row 2: a frame"
  expect_text "demo, $d row 2" "$d/console.txt" "TERMINATED ON"
  (cd "$d" && captions > captions.txt)
done
[ "$(wc -l < deleted/captions.txt)" = 39 ] || fail "the well without row 2: $(wc -l < deleted/captions.txt) captions, not 39"
cmp -s unknown/captions.txt deleted/captions.txt ||
  fail "row 2's Depth unknown: the captions differ from the well's without it: $(diff unknown/captions.txt deleted/captions.txt | head -4)"
finish
