#!/usr/bin/env bash
# The README's table of the frames that wait for a Return (Answers files) against the
# program: each row's cause is brought about on the demo well, the answers file then takes
# exactly as many frames as the test expects (each one line, the run in step to its end;
# the frame of a defaults file that cannot be saved two, its RESUME and its Return), and
# every text that the row quotes ("...") is printed by one of its runs. Answering 0 to the
# retry of a plot file ends the run at the STOP question with status 1.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
readme=$root/README.md
cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" .

# The README's row whose cause starts with the given words.
row() {
  awk -v p="| $1" '$0 == "### Answers files" { on = 1; next } on && /^#/ { exit }
    on && index($0, p) == 1 { print; exit }' "$readme"
}
# The answers up to the depth window: the demo well read, Ztop and Zbot as given.
head_answers() {
  printf '\n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n%s\n102\n%s\n103\n21.6\n99\n' "$1" "$2"
}
# run NAME FRAMES [REFUSED]: runs NAME.in; the run ends with status 0, takes every line of
# NAME.in and meets FRAMES frames that wait for a Return. An answer refused (out of range)
# shows in its frame, not on a "New value" line: REFUSED such answers are in NAME.in.
run() {
  local name=$1 frames=$2 refused=${3:-0}
  timeout 60 "$bindir/torvanik_ps" < "$name.in" > "$name.out" 2>&1
  expect_status "$name" $? 0
  local lines taken met
  lines=$(wc -l < "$name.in")
  taken=$(($(grep -c -e 'New value' -e 'HIT RETURN' "$name.out") + refused))
  [ "$lines" = "$taken" ] || fail "$name: $taken answers taken, the file holds $lines lines"
  met=$(grep -c '===> HIT RETURN TO CONTINUE' "$name.out")
  [ "$met" = "$frames" ] || fail "$name: $met frames waited for a Return, expected $frames"
}
# quoted CAUSE RUN...: every text in double quotes of the row's second cell is printed by
# one of the runs.
quoted() {
  local cause=$1; shift
  local line
  line=$(row "$cause")
  if [ -z "$line" ]; then fail "no row '$cause' in the frame table of README.md"; return; fi
  local texts
  texts=$(awk -F'|' '{ print $3 }' <<< "$line" | grep -oE '"[^"]+"' | tr -d '"')
  while IFS= read -r t; do
    [ -n "$t" ] || continue
    local k found=0
    for k in "$@"; do grep -qF -- "$t" "$k.out" && found=1; done
    [ $found = 1 ] || fail "'$cause': the README quotes '$t', which no run printed"
  done <<< "$texts"
}
end_plot='99\n20\n\n999\n999\n'

# An answer out of its range: 100 at the new-page choice (0 to 2), the Return of its frame,
# then 0 to the question asked again.
{ head_answers 1000 1600; printf '120\n101\nn\n3\nx.ps\n101\n100\n\n0\n'"$end_plot"; } > range.in
run range 1 1
expect_text "range" range.out "your choice =          100"
quoted "an answer out of its range" range

# Ztop equal to Zbot: a page of 120 warns; 130 and 140 draw the one row.
{ head_answers 1200 1200; printf '120\n101\nn\n3\nx.ps\n\n99\n130\n100\n0\n99\n140\n100\n0\n'"$end_plot"; } > zeq.in
run zeq 1
quoted "Ztop equal to Zbot" zeq

# Ztop above Zbot: two frames at the first page of 120, one at a page of 130.
{ head_answers 1300 1200; printf '120\n101\nn\n3\nx.ps\n\n\n'"$end_plot"; } > zgt120.in
run zgt120 2
{ head_answers 1300 1200; printf '130\n100\nn\n3\nx.ps\n\n'"$end_plot"; } > zgt130.in
run zgt130 1
quoted "Ztop above Zbot" zgt120 zgt130

# A depth window outside the data: above it in 120, below it in 130 and in 140; two frames
# at each page command.
{ head_answers 500 600; printf '120\n101\nn\n3\nx.ps\n\n\n101\n0\n\n\n'"$end_plot"; } > above.in
run above 4
{ head_answers 2000 2100; printf '130\n100\nn\n3\nx.ps\n\n\n99\n140\n100\n0\n\n\n'"$end_plot"; } > below.in
run below 4
quoted "a depth window outside the data" above below

# A depth window between two rows (0.2 m apart).
{ head_answers 1000.05 1000.15; printf '120\n101\nn\n3\nx.ps\n\n\n'"$end_plot"; } > between.in
run between 2
quoted "a depth window between two rows" between

# The Diameter axis from 20 to 20: three frames for page 355.
{ head_answers 1000 1600; printf '13\n20\n4\n20\n20\n21\n20\n99\n99\n99\n120\n355\nn\n3\nx.ps\n\n\n\n'"$end_plot"; } > axis.in
run axis 3
quoted "an axis of 13 with the same initial" axis

# A histogram minimum above its maximum.
{ head_answers 1000 1600; printf '130\n32\n1\n110\n200\n60\n\n99\n99\n99\n99\n999\n999\n'; } > hmin.in
run hmin 1
quoted "a histogram minimum at or above" hmin

# Values above the last bin: the 6 rows from 1000 to 1001 m, C1 and C2 above 10 cm, a frame
# for each, and one for each of the two histograms that keeps no value.
{ head_answers 1000 1001; printf '130\n32\n1\n110\n300\n10\n99\n99\n99\n100\nn\n3\nx.ps\n'
  for _ in $(seq 14); do echo; done; printf "$end_plot"; } > bins.in
run bins 14
quoted "a known value outside the bins" bins

# An output file that exists already: the full output twice, the Return of the frame, then
# another name.
{ head_answers 1000 1600; printf '120\n500\n90\n\n500\n90\n\n\nagain.txt\n99\n999\n999\n'; } > exists.in
run exists 1
quoted "an output file that exists already" exists
[ -s again.txt ] || fail "exists: the full output was not written under the name given again"

# A plot file that cannot be opened: retry, and another name.
{ head_answers 1000 1600; printf '120\n101\nn\n3\nnodir/x.ps\n\n1\nok.ps\n'"$end_plot"; } > retry.in
run retry 1
quoted "a plot file that cannot be opened" retry
expect_whole_plot "retry" ok.ps

# A defaults file that torvanik_ps cannot save, a named pipe in a folder of its own: after
# `n` and the set-up, its frame takes two lines (`y` to RESUME, and the Return), and the plot
# is written under the name given next. With `y` alone the name goes to the Return, and the
# plot file is named by the answer after it (99).
mkdir save && cp demowell.txt save/ && mkfifo save/nurex9_ini.txt && cd save || exit 1
{ head_answers 1000 1600; printf '120\n101\nn\n3\ny\n\nsave.ps\n'"$end_plot"; } > save.in
run save 1
quoted "a defaults file that \`torvanik_ps\` cannot save" save
expect_whole_plot "save" save.ps
{ head_answers 1000 1600; printf '120\n101\nn\n3\ny\nalone.ps\n'"$end_plot"; } > alone.in
timeout 60 "$bindir/torvanik_ps" < alone.in > alone.out 2>&1
[ ! -e alone.ps ] && [ -e 99 ] ||
  fail "y alone to RESUME: the plot file is not named by the answer after its name ($(ls | tr '\n' ' '))"
cd .. || exit 1
# A defaults file that the user may not write (mode 444, his own; nobody where the test runs
# as root): the same frame and the same two lines.
not_root
if [ -n "$other_ok" ]; then
  mkdir ro && cp demowell.txt "$root/examples/nurex9_ini.txt" ro/ && chmod 444 ro/nurex9_ini.txt
  for f in ro ro/demowell.txt ro/nurex9_ini.txt; do mine "$f"; done
  { head_answers 1000 1600; printf '120\n101\nn\n3\ny\n\nro.ps\n'"$end_plot"; } > ro/ro.in
  (cd ro && timeout 60 "${other[@]}" "$bindir/torvanik_ps" < ro.in > ro.out 2>&1)
  expect_status "a defaults file not to be written" $? 0
  all_answers_taken ro/ro ro/ro.out
  expect_text "a defaults file not to be written" ro/ro.out "Permission denied"
  quoted "a defaults file that \`torvanik_ps\` cannot save" ro/ro
  expect_whole_plot "a defaults file not to be written" ro/ro.ps
fi

# A data file of 15000 rows, and one of 15001: one frame each, and the rows past the 15000th
# are not read.
for n in 15000 15001; do
  awk -v n=$n 'BEGIN { print "big"; print "Depth P1Az C1 C2 RB DEVI HAZI"
    for (i = 0; i < n; i++) printf "%.1f 10 21.6 21.6 0 1 0\n", 1000 + 0.1 * i }' > big$n.txt
  printf '\n100\n1000\nbig%s.txt\n99\n99\n1000\n\n99\n999\n999\n' $n > big$n.in
  run big$n 1
  expect_text "big$n" big$n.out "Number of read data =   15000"
done
quoted "a data file of 15000 rows" big15000 big15001

# Answering 0 to the retry: the STOP question, whose default ends the run with status 1.
{ head_answers 1000 1600; printf '120\n101\nn\n3\nnodir/x.ps\n\n0\n\n\n\n'; } > retry0.in
timeout 60 "$bindir/torvanik_ps" < retry0.in > retry0.out 2>&1
expect_status "retry 0" $? 1
expect_text "retry 0" retry0.out "FAILED TO OPEN PostScript plot FILE"
expect_text "retry 0" retry0.out "STOP ?"
expect_no_text "retry 0" retry0.out "the input has ended"
finish
