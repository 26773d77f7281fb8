#!/usr/bin/env bash
# A file-size limit that cuts the big plot file of the demo command file: the write past
# the limit fails instead of killing the run, the plot file is reported as incomplete,
# the run goes on to its quit and ends with exit status 1, and the files that stay below
# the limit are written whole, as without it. The window program likewise, on its
# defaults file.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
files="demowell.txt.all.out.txt demowell.txt_extr_ase.txt demowell.txt_extr_ade.txt
       statplot.1.ps wellpers.ps"

# demo FOLDER [LIMIT]: the demo in a folder of its own, under a file-size limit in blocks
# of 1024 bytes. The console goes through a pipe, which the limit does not touch; SIGXFSZ
# is left as the test was given it (by default it kills the process).
demo() {
  mkdir "$1" && cp "$examples"/demowell.txt "$examples"/demo_bo.txt "$examples"/demo_pow.txt \
     "$examples"/nurex9_ini.txt "$1"/ || return
  (cd "$1" && { [ -z "${2:-}" ] || ulimit -f "$2"; } &&
     exec timeout 150 "$bindir/torvanik_ps") < "$examples/demo.cmd" 2>&1 | cat > "$1.txt"
  st=${PIPESTATUS[0]}
}

demo whole
expect_status "demo without a limit" "$st" 0
[ "$(wc -c < whole/log.ps)" -gt 2048000 ] || fail "log.ps is too small for the limit to cut it"
for f in $files; do
  [ "$(wc -c < "whole/$f")" -lt 1024000 ] || fail "$f would be cut by the limit too"
done

# (Files and console are compared with the date and time of the run masked, also where a
# plot page shows them.)
masked() {
  bash "$testsupport/mask.sh" < "$1" |
    sed -E 's/\(Run on [0-9-]{10} at [0-9:]{8}\)/(Run on <date> at <time>)/g'
}
same() { cmp -s <(masked "$1") <(masked "$2"); }
# The whole run's files and console, masked once (what is masked keeps its width).
mkdir whole.m
for f in $(cd whole && ls); do masked "whole/$f" > "whole.m/$f"; done
masked whole.txt > whole.m.txt
# The questions asked and the answers taken, in order.
answers() { grep -E '^ (Enter |New value =)' "$1"; }

# in_step LIMIT ONLY_LOG: the demo under the limit asks exactly what the demo without it
# asks and takes the same answers (the frames take none); every file of the whole run is
# there, equal to it or, where the limit cut it, the bytes that came before the cut; no
# other file appears. With ONLY_LOG 1 (a limit that cuts log.ps alone), the whole console
# is that of the run without limit, but for the frame and the closing lines of the plot.
in_step() {
  local limit=$1 what="demo under ulimit -f $1" dir="cut$1" out="cut$1.txt" f size cut=0
  demo "$dir" "$limit"
  [ "$st" -gt 128 ] && [ "$st" != 124 ] && fail "$what: killed by signal $((st - 128))"
  expect_status "$what" "$st" 1
  expect_text "$what" "$out" "PostScript plot file log.ps"
  expect_text "$what" "$out" "==> THE PLOT FILE IS INCOMPLETE"
  # Every frame of a file not written whole says why.
  [ "$(grep -A1 '^ could not be written whole$' "$out" | grep -cv -e '^ could not' -e '^--$')" = \
    "$(grep -A1 '^ could not be written whole$' "$out" | grep -c '^ File too large$')" ] ||
    fail "$what: a frame of a file not written whole without the reason 'File too large'"
  expect_text "$what" "$out" "The PostScript plot file is closed, but it is incomplete"
  expect_text "$what" "$out" "TERMINATED ON"
  expect_no_text "$what" "$out" "===> HIT RETURN"
  cmp -s <(answers whole.txt) <(answers "$out") ||
    fail "$what: not the questions and answers of the whole run: $(diff <(answers whole.txt) <(answers "$out") | head -4)"
  [ "$(cd "$dir" && ls | sort)" = "$(cd whole && ls | sort)" ] ||
    fail "$what: files $(cd "$dir" && ls | tr '\n' ' ') against $(cd whole && ls | tr '\n' ' ')"
  for f in $(cd whole && ls); do
    [ -f "$dir/$f" ] || continue
    size=$(wc -c < "$dir/$f")
    if [ "$size" = "$(wc -c < "whole/$f")" ]; then
      cmp -s "$dir/$f" "whole/$f" || masked "$dir/$f" | cmp -s - "whole.m/$f" ||
        fail "$what: $f differs from the one of the whole run"
      continue
    fi
    [ "$size" -le $((limit * 1024)) ] || fail "$what: $f holds $size bytes, past the limit"
    # A cut file: the bytes of the whole run's file up to the cut (the last line, which
    # the cut may end in the middle of a date, aside).
    masked "$dir/$f" > cut.m
    cmp -s <(head -c "$(wc -c < cut.m)" "whole.m/$f" | sed '$d') <(sed '$d' cut.m) ||
      fail "$what: $f is neither whole nor the start of it"
    cut=$((cut + 1))
  done
  [ "$cut" -ge 1 ] || fail "$what: no file was cut"
  [ "$2" = 1 ] || return
  [ "$cut" = 1 ] || fail "$what: $cut files cut, not log.ps alone"
  [ "$(grep -c 'could not be written whole' "$out")" = 1 ] ||
    fail "$what: $(grep -c 'could not be written whole' "$out") incomplete-file frames, not 1"
  [ "$(grep -c '^ \*\*\*  *ERROR  *\*\*\*$' "$out")" = 1 ] || fail "$what: an error frame more"
  # The frame: nine head lines, the file line, what happened (three lines), the stars.
  local frame
  frame=$(grep -n 'could not be written whole' "$out" | head -1 | cut -d: -f1)
  sed -e "$((frame - 10)),$((frame + 3))d" \
      -e '/^ => pages from page [0-9]* on were not written$/d' \
      -e 's/^ The PostScript plot file is closed, but it is incomplete$/ The PostScript plot file is closed/' \
      "$out" > "$out.stepped"
  masked "$out.stepped" | cmp -s - whole.m.txt ||
    fail "$what: the console is not that of the run without limit, but for the frame: $(masked "$out.stepped" | diff - whole.m.txt | head -6)"
  expect_whole_plot "$what" "$dir/statplot.1.ps"
  expect_whole_plot "$what" "$dir/wellpers.ps"
}

# log.ps cut on its first pages, mid-way and on its last page; then a limit below every
# plot file (which cuts the full output file too).
logkb=$(( $(wc -c < whole/log.ps) / 1024 ))
lastpage=$(( $(tac whole/log.ps | grep -m1 -n '^%%Page:' | cut -d: -f1) ))
in_step 1000 1
in_step $((logkb / 2)) 1
in_step $(( ($(wc -c < whole/log.ps) - $(tail -n "$lastpage" whole/log.ps | wc -c) / 2) / 1024 )) 1
in_step 200 0

# The window program, no display: opening a plot writes its defaults file, which the limit
# leaves empty. The frames of the defaults file and of the failed opening take no answer:
# the lines typed are those of a run that fails in neither way (the Return at the banner,
# 10, the defaults, the window name, 9999, the Return that closes the plot).
what="window program under ulimit -f 0"
mkdir qz && cd qz || exit 1
printf '\n10\n\n\n9999\n\n' |
  (ulimit -f 0; exec env -u DISPLAY timeout 60 "$bindir/torvanik_qz") 2>&1 | cat > qz.txt
st=${PIPESTATUS[1]}
[ "$st" -gt 128 ] && [ "$st" != 124 ] && fail "$what: killed by signal $((st - 128))"
expect_status "$what" "$st" 1
expect_text "$what" qz.txt "Plot defaults file kaden1_ini.txt"
expect_text "$what" qz.txt "could not be written whole"
grep -A1 '^ could not be written whole$' qz.txt | grep -qx ' File too large' ||
  fail "$what: the frame of the defaults file does not say 'File too large'"
expect_text "$what" qz.txt "==> THE FILE IS LEFT AS IT WAS"
expect_text "$what" qz.txt "COULD NOT OPEN THE PLOT WINDOW"
expect_text "$what" qz.txt "New value =          9999"
expect_text "$what" qz.txt "The plot is closed: it had no window, nothing was drawn"
expect_text "$what" qz.txt "TERMINATED ON"
expect_no_text "$what" qz.txt "===> HIT RETURN"
expect_no_text "$what" qz.txt "the input has ended"
cd ..
finish
