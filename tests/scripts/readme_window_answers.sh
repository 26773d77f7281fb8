#!/usr/bin/env bash
# The README's way from a window run to paper (The plot window), run as a reader would run
# it. A window answers file with plot openings answered `n` with a set-up of each kind and
# `y`, and page commands with every new-page choice, runs in torvanik_qz under an X server
# of the test's own. The same answers, changed by the README's rule (the window set-ups
# numbered as page set-ups by its list, the antialiasing line gone, a file name of its own
# in place of each window name), then run in torvanik_ps: in step to the user's quit, with
# status 0, no file but the plot files named, every page drawn in them, each file on A4 in
# the orientation that its window showed, and nurex9_ini.txt with the set-up chosen last.
# The README's example of the well pages' opening follows the rule, and fed unchanged does
# what the README says; empty names, kept, replace the files as it says. Then how
# `cat answers.txt -` ends (Ctrl-D, an end of input to cat; a Return) once the program has
# ended, and what Ctrl-D does before.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/readme_text.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT

# The rule, as the README states it.
text=$(section '### The plot window (`torvanik_qz`)' | flat)
# setup[W]: the page set-up of torvanik_ps for the window set-up W, from "`P` (NAME) for the
# window set-ups `a` and `b`, `P` (NAME) for `c`, ..."; a window set-up that the README does
# not map is given as it is.
setup=(0 1 2 3 4)
mapped=0
while read -r p ws; do
  for w in $ws; do setup[w]=$p; mapped=$((mapped + 1)); done
done < <(sed -E 's/`[1-4]` \(/\n&/g' <<< "$text" |
  grep -oE '^`[1-4]` \([A-Za-z0-9 ]+\) for (the window set-ups )?`[0-4]`((, | and )`[0-4]`)*' |
  sed -E 's/\([^)]*\) for (the window set-ups )?//; s/(,| and)//g' | tr -d '`')
[ "$mapped" = 5 ] ||
  fail "README.md maps $mapped of the window set-ups 0 to 4 to a page set-up of torvanik_ps"
drop_alias=""
grep -qF 'The antialiasing line goes' <<< "$text" && drop_alias=yes
[ -n "$drop_alias" ] || fail "README.md does not say that the antialiasing line goes"
grep -qF 'the window name becomes the plot file name, one of its own at each opening' <<< "$text" ||
  fail "README.md does not give each opening a plot file name of its own"
# paper QUESTIONS ANSWERS: the answers of torvanik_ps for the window answers ANSWERS, whose
# questions the window console QUESTIONS shows (the n-th line that shows "New value" or
# "HIT RETURN" took the n-th answer; the question is the "Enter" line above it). A window
# name W becomes W.ps, an empty one plotK.ps at the K-th opening (stays empty where
# own_names is empty); the names in names.txt.
own_names=yes
paper() {
  : > names.txt
  local k=0 q a
  while IFS= read -r q && IFS= read -r a; do
    case $q in
      "page setup command") [[ $a =~ ^[0-4]$ ]] && echo "${setup[a]}" || echo "$a" ;;
      "aliasing set up") [ -n "$drop_alias" ] || echo "$a" ;;
      "plot window name")
        k=$((k + 1))
        if [ -n "$a" ]; then a=$a.ps; elif [ -n "$own_names" ]; then a=plot$k.ps; fi
        echo "$a" | tee -a names.txt ;;
      *) echo "$a" ;;
    esac
  done < <(paste -d '\n' <(awk '/^ Enter / { q = substr($0, 8) }
    /New value =|HIT RETURN/ { print q; q = "" }' "$1") "$2")
}

# The README's example: the window's opening answers become those of its example.
ex=$(grep -oE 'opening `[^`]*`(, `[^`]*`)* becomes `[^`]*`(, `[^`]*`)*' <<< "$text")
if [ -z "$ex" ]; then
  fail "no example of an opening changed for torvanik_ps under 'The plot window' in README.md"
else
  from=$(sed 's/ becomes .*//' <<< "$ex" | tokens)
  want=$(sed 's/.* becomes //' <<< "$ex" | tokens)
  # Its questions: an opening answered n.
  printf ' Enter %s\n New value =\n' "(0/1)(n/y)(N/Y) to answer" "page setup command" \
    "aliasing set up" "plot window name" > example.questions
  echo "$from" > example.in
  got=$(paper example.questions example.in)
  [ "$got" = "$want" ] ||
    fail "the README's example: $(tr '\n' ' ' <<< "$from")becomes $(tr '\n' ' ' <<< "$want")where its rule gives $(tr '\n' ' ' <<< "$got")"
fi

# The example's window answers fed unchanged to torvanik_ps after the answers that bring
# the well pages (the demo well, 120, 355): Portrait US Letter chosen and saved, the page
# written into a file named 1, the window name taken at the menu.
if [ -n "$ex" ]; then
  mkdir unchanged
  cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" unchanged/
  { printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n120\n355\n'; echo "$from"
    printf '99\n20\n\n999\n999\n'; } > unchanged.in
  (cd unchanged && timeout 60 "$bindir/torvanik_ps" < ../unchanged.in > ../unchanged.txt 2>&1)
  [ "$(head -n 1 unchanged/nurex9_ini.txt)" = "  2 'Portrait US Letter'" ] ||
    fail "unchanged answers: nurex9_ini.txt holds '$(head -n 1 unchanged/nurex9_ini.txt)'"
  expect_whole_plot "unchanged answers" unchanged/1
  expect_text "unchanged answers" unchanged.txt "could not read your choice"
fi

# The window run: the demo well; 355 opens a window of set-up 2 with antialiasing (the
# README's well-page opening), 356 clears it, 357 draws over; 358 closes it and opens one
# with the defaults; 359 clears; 361, 301 and 354 each close the window and open one of
# set-up 0, 1 and 3; the plot closed (20); 355 opens a window of set-up 4, 356 clears it;
# quit (999, the Return of the close, 999). The pages that torvanik_ps writes for them:
pages_each="2 2 1 1 1 2"
{ printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n103\n21.6\n99\n'
  printf '120\n355\nn\n2\n1\nwell\n356\n0\n357\n2\n358\n1\n\ny\n\n359\n0\n'
  printf '361\n1\n\nn\n0\n0\n\n301\n1\n\nn\n1\n1\n\n354\n1\n\nn\n3\n0\n\n99\n20\n\n'
  printf '120\n355\nn\n4\n1\n\n356\n0\n99\n999\n\n999\n'; } > window.in
mkdir qz ps
cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" qz/
cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" ps/
start_own_x || exit 1
(cd qz && timeout 300 "$bindir/torvanik_qz" < ../window.in > ../window.txt 2> ../window.err)
take "window run" window.in window.txt $?
stop_own_x
[ -s window.err ] && fail "window run: text on the standard error: $(head -3 window.err)"
[ "$(grep -c 'Starting QZ context' window.txt)" = 6 ] ||
  fail "window run: $(grep -c 'Starting QZ context' window.txt) windows opened, not 6"
expect_no_text "window run" window.txt "COULD NOT OPEN THE PLOT WINDOW"
[ "$(head -n 1 qz/kaden1_ini.txt)" = " 4 1" ] || fail "window run: kaden1_ini.txt holds '$(head -n 1 qz/kaden1_ini.txt)'"
# Each window's orientation, from its title (the set-up's: "QZ Fit A4L", "QZ 100% A4P").
shown=$(awk '/^ Enter / { q = $0 } q == " Enter plot window name" && /^ Default = / && match($0, /A4[LP]/) {
  print substr($0, RSTART + 2, 1) }' window.txt | tr '\n' ' ')
[ "$shown" = "L L P P P L " ] || fail "window run: windows of orientation $shown"

# The same answers, changed as the README says, on paper.
paper window.txt window.in > ps.in
(cd ps && timeout 300 "$bindir/torvanik_ps" < ../ps.in > ../ps.txt 2>&1)
take "paper run" ps.in ps.txt $?
expect_no_text "paper run" ps.txt "could not read your choice"
# The run ended at the user's quit: the last answer confirms it.
[ "$(grep -E '^ Enter ' ps.txt | tail -n 1)" = " Enter 999 to confirm quit" ] ||
  fail "paper run: the last question is not the quit's confirmation"
# No file but the plot files named.
made=$(cd ps && ls | grep -vxE 'demowell\.txt|nurex9_ini\.txt' | sort | tr '\n' ' ')
[ "$made" = "$(sort names.txt | tr '\n' ' ')" ] ||
  fail "paper run: the files made are '$made', the plot files named '$(tr '\n' ' ' < names.txt)'"
# Every page, each file on A4 in the orientation of its window.
set -- $pages_each
k=0
for name in $(cat names.txt); do
  k=$((k + 1))
  f=ps/$name
  want=$1
  shift
  expect_whole_plot "paper run" "$f"
  [ -s "$f" ] || continue
  [ "$(grep -c '^%%Page:' "$f")" = "$want" ] ||
    fail "paper run: $name holds $(grep -c '^%%Page:' "$f") pages, not $want"
  grep -qE '^%%BoundingBox: +0 +0 +595 +842$' "$f" || fail "paper run: $name is not on A4"
  o=P
  grep -q 'translate 90 rotate' "$f" && o=L
  [ "$o" = "$(cut -d ' ' -f "$k" <<< "$shown")" ] ||
    fail "paper run: $name is of orientation $o, its window was not"
done
[ "$k" = 6 ] || fail "paper run: $k plot files named, not 6"
# The set-up chosen last (window set-up 4, 100% Landscape A4).
[ "$(cat ps/nurex9_ini.txt)" = "  3 'Landscape A4'
 " ] || fail "paper run: nurex9_ini.txt holds '$(head -n 1 ps/nurex9_ini.txt)', not Landscape A4"

# The same with the window's empty names left empty: each takes the name shown, well.ps
# again at the second opening from 120, Next_plot at each after the new-page choice 1, and
# each file replaces the one of its name: only the pages of the last of each are left.
mkdir same
cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" same/
own_names="" paper window.txt window.in > same.in
(cd same && timeout 300 "$bindir/torvanik_ps" < ../same.in > ../same.txt 2>&1)
take "paper run, names shown" same.in same.txt $?
made=$(cd same && ls | grep -vxE 'demowell\.txt|nurex9_ini\.txt' | sort | tr '\n' ' ')
[ "$made" = "Next_plot well.ps " ] || fail "paper run, names shown: the files made are '$made'"
[ "$(grep -o 'Command = [0-9]*' same/well.ps | tr '\n' ' ')" = "Command = 355 Command = 356 " ] ||
  fail "paper run, names shown: well.ps does not hold the pages of the last opening alone"
[ "$(grep -o 'Command = [0-9]*' same/Next_plot | tr '\n' ' ')" = "Command = 354 " ] ||
  fail "paper run, names shown: Next_plot does not hold the page of the last opening alone"

# `cat answers.txt - | build/torvanik_qz`: once the program has ended, cat still waits for
# a line, and Ctrl-D (the end of cat's input) ends it. The keyboard is a named pipe here,
# which the test closes for Ctrl-D.
cat_run() {
  rm -f keys feed
  mkfifo keys feed
  (cd qz && exec cat ../quit.in - < ../keys > ../feed) &
  catpid=$!
  (cd qz && exec timeout 60 "$bindir/torvanik_qz" < ../feed > ../cat.txt 2>&1) &
  pid=$!
  exec 4> keys
}
grep -qF 'press Ctrl-D (the end of input' <<< "$text" ||
  fail "README.md does not say how to end \`cat answers.txt -\`"
printf ' \n999\n999\n' > quit.in
cat_run
wait_run "cat, the program quit" 60
expect_status "cat, the program quit" "$st" 0
expect_text "cat, the program quit" cat.txt "TERMINATED ON"
ended "$catpid" && fail "cat, the program quit: cat ended before its end of input"
exec 4>&-
pid=$catpid
wait_run "cat, Ctrl-D after the program quit" 60
expect_status "cat, Ctrl-D after the program quit" "$st" 0
# A Return ends it too (cat cannot pass the line on).
cat_run
wait_run "cat, the program quit" 60
ended "$catpid" && fail "cat, the program quit: cat ended before a line was typed"
echo >&4
pid=$catpid
wait_run "cat, a Return after the program quit" 60
exec 4>&-
# Ctrl-D while the program waits for an answer: its input ends, status 1.
printf ' \n' > quit.in
cat_run
wait_for cat.txt "Enter your choice" 1 || fail "cat, Ctrl-D at a question: the program did not ask"
exec 4>&-
wait_run "cat, Ctrl-D at a question" 60
expect_status "cat, Ctrl-D at a question" "$st" 1
expect_text "cat, Ctrl-D at a question" cat.txt "the input has ended"
wait "$catpid"
expect_status "cat, Ctrl-D at a question: cat" $? 0
finish
