#!/usr/bin/env bash
# The pick files of 360 and 362 (BO and POW) whose every Depth is unknown (NaN, -nan, Inf,
# -Inf, 1e39): the search finds nothing to place and says so, and the frame that skips the
# panel ("INDICES PROBLEM OR FAILED SEARCH", "==> ALL DEPTHS UNKNOWN") asks nothing, so that
# the answers of the demo's picks run in step with such a file in place of either or both:
# exit status 0, every line taken, no frame that waits; the other file draws its rows as
# with the demo's picks. A file with some known depths draws those in the window, without a
# frame; one whose known depths all lie beyond the window keeps the two frames that wait,
# as the same file without its unknown rows does; one with no row at all keeps its three
# frames that wait (the search's two and the one that skips the panel). A file whose one
# known depth is its last row's (or its first's) draws that pick alone, without a frame.
root=$(cd "$(dirname "$0")/../.." && pwd)
testsupport=$root/tests/support
. "$(dirname "$0")/lib.sh"
cp "$root/examples/demowell.txt" "$root/examples/demo_bo.txt" "$root/examples/demo_pow.txt" \
  "$root/examples/nurex9_ini.txt" .
# unknown FILE OUT: FILE with every Depth unknown, in each spelling in turn.
unknown() {
  awk 'BEGIN { n = split("NaN -nan Inf -Inf 1e39", s, " ") } NR > 2 { $1 = s[(NR - 3) % n + 1] } 1' "$1" > "$2"
}
unknown demo_bo.txt bo_unknown.txt
unknown demo_pow.txt pow_unknown.txt
# Half the picks known (1108, 1122, 1138, 1291, 1305 m), the others unknown.
awk 'NR > 2 && NR % 2 == 1 { $1 = "NaN" } 1' demo_bo.txt > bo_half.txt
# One pick alone at a known depth, the last (1305 m) or the first (1102 m), the others
# unknown.
awk 'NR > 2 && NR < 12 { $1 = "NaN" } 1' demo_bo.txt > bo_last.txt
awk 'NR > 3 { $1 = "NaN" } 1' demo_bo.txt > bo_first.txt
# Known depths beyond Zbot only, and the same file without its unknown rows.
awk 'NR > 2 { $1 = NR % 2 ? "NaN" : 1700 + NR } 1' demo_bo.txt > bo_beyond.txt
awk 'NR <= 2 || $1 != "NaN"' bo_beyond.txt > bo_beyond_known.txt
# No row at all: the header, then empty lines.
{ head -n 2 demo_bo.txt; printf '\n\n\n\n\n'; } > bo_norow.txt

# run NAME PAGE BO POW [RETURNS]: the demo well, the page with its two pick files read as
# the README reads them (name, 99, 99, 1000), RETURNS empty lines after BO's for frames
# that wait; the plot closed, quit.
run() {
  local name=$1 page=$2 bo=$3 pow=$4 returns=${5:-0}
  {
    printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n103\n21.6\n99\n'
    printf '120\n%s\nn\n3\n%s.ps\n%s\n99\n99\n1000\n' "$page" "$name" "$bo"
    for ((k = 0; k < returns; k++)); do echo; done
    printf '%s\n99\n99\n1000\n99\n20\n\n999\n999\n' "$pow"
  } > "$name.in"
  timeout 60 "$bindir/torvanik_ps" < "$name.in" > "$name.out" 2>&1
  expect_status "$name" $? 0
  local lines taken
  lines=$(wc -l < "$name.in")
  taken=$(grep -c -e 'New value' -e 'HIT RETURN' "$name.out")
  [ "$lines" = "$taken" ] || fail "$name: $taken answers taken, the file holds $lines lines"
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' "$name.out")" = "$returns" ] ||
    fail "$name: $(grep -c '===> HIT RETURN TO CONTINUE' "$name.out") frames waited for a Return, not $returns"
  expect_text "$name" "$name.out" "TERMINATED ON"
  expect_whole_plot "$name" "$name.ps"
}
# plotted NAME: the "Number of data to plot" of each panel drawn, in order.
plotted() { grep '^ Number of data to plot =' "$1.out" | awk '{ printf "%s ", $NF }'; }
for page in 360 362; do
  run "ref$page" $page demo_bo.txt demo_pow.txt
  [ "$(plotted "ref$page")" = "10 5 " ] || fail "ref$page: the demo's picks plot '$(plotted "ref$page")', not 10 and 5"
  run "bo$page" $page bo_unknown.txt demo_pow.txt
  run "pow$page" $page demo_bo.txt pow_unknown.txt
  run "both$page" $page bo_unknown.txt pow_unknown.txt
  [ "$(plotted "bo$page")" = "5 " ] || fail "bo$page: '$(plotted "bo$page")' plotted, not POW's 5 rows alone"
  [ "$(plotted "pow$page")" = "10 " ] || fail "pow$page: '$(plotted "pow$page")' plotted, not BO's 10 rows alone"
  [ -z "$(plotted "both$page")" ] || fail "both$page: '$(plotted "both$page")' plotted from files with no known Depth"
  for pair in "bo$page 1" "pow$page 1" "both$page 2" "ref$page 0"; do
    read -r name want <<< "$pair"
    got=$(awk '/^ INDICES PROBLEM OR FAILED SEARCH$/ { getline a; getline b
      if (a == " ==> ALL DEPTHS UNKNOWN" && b == " => SKIPPING PLOT") n++ } END { print n + 0 }' "$name.out")
    [ "$got" = "$want" ] || fail "$name: $got frames say that no Depth is known, expected $want"
  done
done
# The window of the picks runs from the first known depth to the last, the 4 unknown rows
# between them counted with it as in the well's window: 9 rows, of which 5 are drawn.
run half 360 bo_half.txt demo_pow.txt
[ "$(plotted half)" = "9 5 " ] || fail "half: '$(plotted half)' plotted, not the 9 rows from the first known pick to the last, and POW's 5"
expect_no_text half half.out "ALL DEPTHS UNKNOWN"
# A file whose one known depth is its last row's, or its first's: that row is looked at,
# and drawn alone, with no frame.
for one in last first; do
  run "$one" 360 "bo_$one.txt" demo_pow.txt
  [ "$(plotted "$one")" = "1 5 " ] || fail "$one: '$(plotted "$one")' plotted, not the one known pick and POW's 5"
  expect_no_text "$one" "$one.out" "ALL DEPTHS UNKNOWN"
done
# Known depths beyond the window: the search's frame and the frame that skips the panel
# wait, two lines, as for the same picks without the unknown rows.
run beyond 360 bo_beyond.txt demo_pow.txt 2
run beyond_known 360 bo_beyond_known.txt demo_pow.txt 2
for name in beyond beyond_known; do
  expect_text "$name" "$name.out" "DATA OUT OF RANGE"
  expect_no_text "$name" "$name.out" "ALL DEPTHS UNKNOWN"
done
run norow 360 bo_norow.txt demo_pow.txt 3
expect_text norow norow.out "INDICES PROBLEM OR FAILED SEARCH"
expect_no_text norow norow.out "ALL DEPTHS UNKNOWN"
finish
