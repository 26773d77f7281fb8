#!/usr/bin/env bash
# A failure of the display that the answers file cannot foresee never shifts the answers:
# the window program runs the demo command file with no display at all, and with its X
# server killed at the third new-page prompt. Each run takes exactly the answers that the
# run with a working window takes, question for question (its frames take none), writes
# the same output files and ends with status 1 and the end banner.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
trap 'stop_own_x; rm -rf "$work"' EXIT

# The questions asked and the answers taken, in order: the prompt lines and the lines that
# echo each answer.
answers() { grep -E '^ (Enter |New value =)' "$1"; }

# The output files that are not plots, compared with those of the whole run.
same_files() {
  local what=$1 dir=$2 f name
  for f in whole/*; do
    name=${f#whole/}
    case "$name" in
      *.ps | console.txt | err.txt | kaden1_ini.txt | nurex9_ini.txt) continue ;;
    esac
    [ -e "$examples/$name" ] && continue
    cmp -s <(bash "$testsupport/mask.sh" < "$f") <(bash "$testsupport/mask.sh" < "$dir/$name") ||
      fail "$what: $name differs from the whole run's"
  done
}

mkdir whole none
for d in whole none; do cp "$examples"/*.txt "$d"/; done

start_own_x 1280x1024x24 > /dev/null || exit 1
(cd whole && timeout 150 "$bindir/torvanik_qz" < "$examples/demo.cmd" > console.txt 2> err.txt)
expect_status "whole window demo" $? 0
stop_own_x
answers whole/console.txt > whole.answers
[ "$(grep -c 'Starting QZ context' whole/console.txt)" -ge 3 ] ||
  fail "whole window demo: fewer than three plot windows"

# No display: every plot of the demo fails to open its window, once for each plot.
what="window demo with no display"
(cd none && env -u DISPLAY timeout 150 "$bindir/torvanik_qz" < "$examples/demo.cmd" \
   > console.txt 2> err.txt)
expect_status "$what" $? 1
answers none/console.txt > none.answers
cmp -s whole.answers none.answers ||
  fail "$what: not the questions and answers of the whole run: $(diff whole.answers none.answers | head -6)"
opened=$(grep -c 'OPENING QUARTZ WINDOW' whole/console.txt)
[ "$(grep -c 'COULD NOT OPEN THE PLOT WINDOW' none/console.txt)" = "$opened" ] ||
  fail "$what: $(grep -c 'COULD NOT OPEN THE PLOT WINDOW' none/console.txt) opening frames for $opened plots"
expect_no_text "$what" none/console.txt "===> HIT RETURN"
expect_text "$what" none/console.txt "TERMINATED ON"
same_files "$what" none

# The server killed at two moments: at the third new-page prompt (the window is lost in
# the middle of the first plot; the rest of that plot draws nothing, the next plots try a
# window again), and as the first plot is about to close (the loss may be met while the
# closing Return is read, or not at all).
k=0
for m in "IT IS SUGGESTED TO CLEAR|3|sure" "Ready to close the Quartz plot window|1|race"; do
  IFS='|' read -r trigger nth sure <<< "$m"
  k=$((k + 1))
  what="window demo with its server killed at '$trigger' ($nth)"
  mkdir "killed$k" && cp "$examples"/*.txt "killed$k"/
  start_own_x 1280x1024x24 > /dev/null || exit 1
  (cd "killed$k" && timeout 150 "$bindir/torvanik_qz" < "$examples/demo.cmd" 2> err.txt
   echo $? > status.txt) |
    awk -v xpid="$own_xpid" -v con="killed$k/console.txt" -v trig="$trigger" -v nth="$nth" '
      { print > con
        if (index($0, trig) && ++seen == nth) system("kill -KILL " xpid) }'
  stop_own_x 2> /dev/null
  st=$(cat "killed$k/status.txt")
  lost=0
  grep -qE 'THE PLOT WINDOW WAS LOST|COULD NOT OPEN THE PLOT WINDOW' "killed$k/console.txt" && lost=1
  if [ "$sure" = sure ] || [ "$st" != 0 ]; then
    expect_status "$what" "$st" 1
    [ "$lost" = 1 ] || fail "$what: no frame of a lost window"
  fi
  answers "killed$k/console.txt" > "killed$k.answers"
  cmp -s whole.answers "killed$k.answers" ||
    fail "$what: not the questions and answers of the whole run: $(diff whole.answers "killed$k.answers" | head -6)"
  expect_no_text "$what" "killed$k/console.txt" "===> HIT RETURN"
  expect_text "$what" "killed$k/console.txt" "TERMINATED ON"
  same_files "$what" "killed$k"
done
finish
