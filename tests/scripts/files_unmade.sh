#!/usr/bin/env bash
# Files that the machine cannot make, and defaults files that cannot be rewritten.
# A preloaded stand-in fails the opening of the named files for writing with the error of
# a full disk (ENOSPC) or of too many open files (EMFILE): the demo command file still
# asks the questions of the run without the failure and takes the same answers, each such
# file is named in a frame with the reason that asks nothing, the file is not made, every
# other file equals the one of the run without the failure, and the run ends with exit
# status 1. A fault of the user (no permission) keeps the retry dialogue, with its reason.
# A defaults file whose rewrite fails (a file-size limit, or an input/output error at the
# making of the file written beside it) is left as it was, and the later openings of the
# run read it.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
nomake_preload

# run PROGRAM FOLDER INPUT [VAR=VALUE...]: the program in a folder of its own holding the
# demo's files, with the environment given; $limit, when set, is a file-size limit in
# blocks. The console goes through a pipe, which the limit does not touch.
run() {
  local prog=$1 dir=$2 input=$3
  shift 3
  mkdir "$dir" && cp "$examples"/demowell.txt "$examples"/demo_bo.txt "$examples"/demo_pow.txt \
     "$examples"/nurex9_ini.txt "$dir"/ || return
  (cd "$dir" && { [ -z "${limit:-}" ] || ulimit -f "$limit"; } &&
     exec env -u DISPLAY "$@" timeout 150 "$bindir/$prog") < "$input" 2>&1 | cat > "$dir.txt"
  st=${PIPESTATUS[0]}
}
masked() {
  bash "$testsupport/mask.sh" < "$1" |
    sed -E 's/\(Run on [0-9-]{10} at [0-9:]{8}\)/(Run on <date> at <time>)/g'
}
# The questions asked and the answers taken, in order.
answers() { grep -E '^ (Enter |New value =)' "$1"; }
in_step() {  # WHAT OUT REFERENCE
  cmp -s <(answers "$3") <(answers "$2") ||
    fail "$1: not the questions and answers of $3: $(diff <(answers "$3") <(answers "$2") | head -4)"
  [ "$(grep -c 'HIT RETURN' "$2")" = "$(grep -c 'HIT RETURN' "$3")" ] ||
    fail "$1: $(grep -c 'HIT RETURN' "$2") pauses, against $(grep -c 'HIT RETURN' "$3")"
}
# frame WHAT OUT NAME REASON: the frame that names the file NAME, then the reason and the
# last line, and nothing asked in it.
frame() {
  local got
  got=$(awk -v n="$3" '$0 ~ "^ File name = " n " *$" { getline; getline r; getline l; print r "|" l }' "$2")
  [ "$got" = " $4| ==> THE FILE IS NOT WRITTEN" ] ||
    fail "$1: the frame of $3 is '$got', not its reason '$4' and '==> THE FILE IS NOT WRITTEN'"
}

run torvanik_ps whole "$examples/demo.cmd"
expect_status "demo" "$st" 0
mkdir whole.m
for f in $(cd whole && ls); do masked "whole/$f" > "whole.m/$f"; done

# unmade WHAT ERRNO REASON FILE...: the demo on a machine that cannot make the files.
n=0
unmade() {
  local what=$1 err=$2 reason=$3 dir f
  shift 3
  n=$((n + 1))
  dir=unmade$n
  run torvanik_ps "$dir" "$examples/demo.cmd" LD_PRELOAD="$preload" TORVANIK_NOMAKE="$*" \
    TORVANIK_NOMAKE_ERRNO="$err"
  expect_status "$what" "$st" 1
  in_step "$what" "$dir.txt" whole.txt
  expect_text "$what" "$dir.txt" "TERMINATED ON"
  [ "$(grep -c '^ ==> THE FILE IS NOT WRITTEN$' "$dir.txt")" = $# ] ||
    fail "$what: $(grep -c '==> THE FILE IS NOT WRITTEN' "$dir.txt") frames of files not made, not $#"
  expect_no_text "$what" "$dir.txt" "could not be written whole"
  for f in "$@"; do
    [ -e "$dir/$f" ] && fail "$what: $f was made"
    frame "$what" "$dir.txt" "$f" "$reason"
  done
  for f in $(cd whole && ls); do
    case " $* " in *" $f "*) continue ;; esac
    masked "$dir/$f" | cmp -s - "whole.m/$f" || fail "$what: $f differs from the one of the whole run"
  done
}
unmade "full disk, the exports, the full output and a plot file" ENOSPC "No space left on device" \
  demowell.txt_extr_ase.txt demowell.txt_extr_ade.txt demowell.txt.all.out.txt statplot.1.ps
expect_text "full disk" unmade1.txt "The PostScript plot file could not be made"
[ "$(grep -c '^ WRITING FAILED$' unmade1.txt)" = 3 ] || fail "full disk: not 3 writings failed"
unmade "too many open files, the first plot file" EMFILE "Too many open files" log.ps

# Too many open files for real (a descriptor limit that leaves one file open at a time):
# a file being written lends its descriptor to the next opening and takes it back at its
# next write, so the run is the whole run, every file whole.
(mkdir fewfds && cp "$examples"/demowell.txt "$examples"/demo_bo.txt "$examples"/demo_pow.txt \
   "$examples"/nurex9_ini.txt fewfds/ && cd fewfds &&
   exec env -u DISPLAY timeout 150 bash -c '
     for fd in $(ls /proc/$$/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
     ulimit -n 4 && exec "$0"' "$bindir/torvanik_ps") < "$examples/demo.cmd" 2>&1 | cat > fewfds.txt
st=${PIPESTATUS[0]}
if [ -n "$asan" ]; then
  :  # the sanitizers' runtime needs descriptors of its own
else
  expect_status "four descriptors" "$st" 0
  masked fewfds.txt | cmp -s - <(masked whole.txt) || fail "four descriptors: the console differs"
  for f in $(cd whole && ls); do
    masked "fewfds/$f" | cmp -s - "whole.m/$f" || fail "four descriptors: $f differs from the one of the whole run"
  done
fi

# A fault of the user: the retry dialogue, with the reason (the next lines of the command
# file are then taken as its answers, as they always were).
head -n 46 "$examples/demo.cmd" > short.cmd
run torvanik_ps denied short.cmd LD_PRELOAD="$preload" TORVANIK_NOMAKE=log.ps TORVANIK_NOMAKE_ERRNO=EACCES
what="no permission for the plot file"
expect_text "$what" denied.txt "COULD NOT OPEN PostScript plot FILE"
awk '/^ for unit =   50$/ { getline; print; exit }' denied.txt | grep -qx ' Permission denied' ||
  fail "$what: no reason after the unit line"
expect_text "$what" denied.txt "===> RETRYING TO OPEN THE FILE"
expect_text "$what" denied.txt "Retry (1) or proceed without retrying (0)"

# The defaults file: the demo with "Use default settings" answered no and Portrait A4
# chosen, when the file (Landscape A4) cannot be rewritten: its rewrite fails under a
# file-size limit, or the file written beside (with no name, or named where the file
# system makes none without) cannot be made for an input/output error (no room for it
# would have the file written in place). The old file stays, the
# chosen set-up holds for this plot only, the later plots read Landscape A4 again.
sed '45s/.*/n\n1/' "$examples/demo.cmd" > portrait.cmd
limit=0 run torvanik_ps kept portrait.cmd
what="defaults file under ulimit -f 0"
expect_status "$what" "$st" 1
[ "$(grep -A3 '^ Plot defaults file nurex9_ini.txt$' kept.txt | tail -3 | tr -d '\n')" = \
  " could not be written whole File too large ==> THE FILE IS LEFT AS IT WAS" ] ||
  fail "$what: no frame that says the defaults file is left as it was"
cmp -s kept/nurex9_ini.txt "$examples/nurex9_ini.txt" || fail "$what: nurex9_ini.txt changed"
[ "$(ls kept | grep -c tmp)" = 0 ] || fail "$what: files left beside: $(ls kept | tr '\n' ' ')"
[ "$(grep -c '^ Orientation and size = Landscape A4 *$' kept.txt)" = 3 ] ||
  fail "$what: not the three openings with Landscape A4 from the file"

run torvanik_ps beside portrait.cmd LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' \
  TORVANIK_NOMAKE_ERRNO=EIO TORVANIK_NOMAKE_TMPFILE=EIO
what="defaults file, the file beside it not made"
expect_status "$what" "$st" 1
in_step "$what" beside.txt kept.txt
frame "$what" beside.txt nurex9_ini.txt "Input/output error"
expect_text "$what" beside.txt "Could not update or create nurex9_ini.txt"
expect_no_text "$what" beside.txt "RESUME"
cmp -s beside/nurex9_ini.txt "$examples/nurex9_ini.txt" || fail "$what: nurex9_ini.txt changed"
[ "$(grep -c '^ Orientation and size = Landscape A4 *$' beside.txt)" = 3 ] ||
  fail "$what: not the three openings with Landscape A4 from the file"
grep -q '^%%BoundingBox:    0    0  595  842$' beside/log.ps && ! grep -q 'rotate' <(head -5 beside/log.ps) ||
  fail "$what: log.ps is not Portrait A4, the set-up chosen for it"
head -5 beside/statplot.1.ps | grep -q '595    0 translate 90 rotate' ||
  fail "$what: statplot.1.ps is not Landscape A4, the set-up of the file"

# The window program, no display: its defaults file likewise.
printf '\n10\nn\n1\n1\n\n9999\n\n' > qz.cmd
for how in limit beside; do
  what="window defaults file ($how)"
  mkdir "qz$how"
  printf ' 3 0\n \n' > "qz$how/kaden1_ini.txt"
  if [ $how = limit ]; then
    (cd "qz$how" && ulimit -f 0 && exec env -u DISPLAY timeout 60 "$bindir/torvanik_qz") < qz.cmd 2>&1 |
      cat > "qz$how.txt"
  else
    (cd "qz$how" && exec env -u DISPLAY LD_PRELOAD="$preload" TORVANIK_NOMAKE='kaden1_ini.txt.tmp*' \
       TORVANIK_NOMAKE_ERRNO=EIO TORVANIK_NOMAKE_TMPFILE=EIO timeout 60 "$bindir/torvanik_qz") \
       < qz.cmd 2>&1 | cat > "qz$how.txt"
  fi
  st=${PIPESTATUS[0]}
  expect_status "$what" "$st" 1
  [ "$(cat "qz$how/kaden1_ini.txt")" = "$(printf ' 3 0\n ')" ] || fail "$what: kaden1_ini.txt changed"
  [ "$(ls "qz$how")" = kaden1_ini.txt ] || fail "$what: files left: $(ls "qz$how" | tr '\n' ' ')"
  expect_text "$what" "qz$how.txt" "Page setup = 100% Portrait A4"
  expect_text "$what" "qz$how.txt" "Plot defaults file kaden1_ini.txt"
  expect_text "$what" "qz$how.txt" "TERMINATED ON"
  expect_no_text "$what" "qz$how.txt" "the input has ended"
done
expect_text "window, limit" qzlimit.txt "==> THE FILE IS LEFT AS IT WAS"
expect_text "window, beside" qzbeside.txt "Input/output error"
expect_text "window, beside" qzbeside.txt "==> THE FILE IS NOT WRITTEN"
expect_text "window, beside" qzbeside.txt "Could not update or create kaden1_ini.txt"
finish
