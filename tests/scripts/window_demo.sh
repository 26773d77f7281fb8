#!/usr/bin/env bash
# The window program runs the demo command file to its end, as the PostScript program
# does: status 0, no error frame, nothing on the standard error, the plot window opened,
# and every output file that the PostScript program writes on the same work is written
# too, the same line for line but for the run's date, time and machine.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
has_error_frame() { grep -q '^ \*\*\*  *ERROR  *\*\*\*$' "$1"; }

# The demo's files (the well and the selection files that its pages read) in a folder
# for each program.
mkdir ps qz
cp "$examples"/*.txt ps/
cp "$examples"/*.txt qz/

(cd ps && timeout 150 "$bindir/torvanik_ps" < "$examples/demo.cmd" > console.txt 2> err.txt)
expect_status "PostScript demo" $? 0
has_error_frame ps/console.txt && fail "PostScript demo: an error frame"

start_own_x || exit 1
(cd qz && timeout 150 "$bindir/torvanik_qz" < "$examples/demo.cmd" > console.txt 2> err.txt)
expect_status "window demo" $? 0
# Five descriptors: the window keeps one on its display (it gives up the watchdog's second
# one) and the files to be read get the other: the run asks all the questions of the
# demo, in order, and writes the same files; the fonts of the window are loaded (nothing
# is said on the standard error, such as that the font set-up could not be read).
mkdir qz5
cp "$examples"/*.txt qz5/
(cd qz5 && exec bash -c 'for fd in $(ls /proc/$$/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
   ulimit -n 5 && exec timeout 150 "$0"' "$bindir/torvanik_qz") < "$examples/demo.cmd" > qz5.txt 2> qz5err.txt
st5=$?
stop_own_x
if ldd "$bindir/torvanik_qz" | grep -q libasan; then
  :  # the sanitizers' runtime needs descriptors of its own
else
  expect_status "window demo, ulimit -n 5" "$st5" 0
  answers() { grep -E '^ (Enter |New value =)' "$1"; }
  cmp -s <(answers qz/console.txt) <(answers qz5.txt) ||
    fail "window demo, ulimit -n 5: not the questions and answers of the demo: $(diff <(answers qz/console.txt) <(answers qz5.txt) | head -4)"
  expect_no_text "window demo, ulimit -n 5" qz5.txt "STOPPING EXECUTION"
  [ -s qz5err.txt ] && fail "window demo, ulimit -n 5: text on the standard error: $(head -3 qz5err.txt)"
  for f in qz/*; do
    name=${f#qz/}
    case "$name" in console.txt | err.txt) continue ;; esac
    cmp -s <(bash "$testsupport/mask.sh" < "$f") <(bash "$testsupport/mask.sh" < "qz5/$name") ||
      fail "window demo, ulimit -n 5: $name differs from the demo's"
  done
fi
if has_error_frame qz/console.txt; then
  fail "window demo: an error frame: $(grep -B2 -A12 '^ \*\*\*  *ERROR  *\*\*\*$' qz/console.txt | head -24)"
fi
[ -s qz/err.txt ] && fail "window demo: text on the standard error: $(head -3 qz/err.txt)"
expect_text "window demo" qz/console.txt "Starting QZ context"
expect_no_text "window demo" qz/console.txt "COULD NOT OPEN THE PLOT WINDOW"
expect_text "window demo" qz/console.txt "TERMINATED ON"

# The output files: those the PostScript run wrote, the plot files aside.
written=0
for f in ps/*; do
  name=${f#ps/}
  case "$name" in
    *.ps | console.txt | err.txt | kaden1_ini.txt | nurex9_ini.txt) continue ;;
  esac
  [ -e "$examples/$name" ] && continue
  written=$((written + 1))
  if [ ! -f "qz/$name" ]; then
    fail "window demo: $name not written"
  elif ! cmp -s <(bash "$testsupport/mask.sh" < "$f") <(bash "$testsupport/mask.sh" < "qz/$name"); then
    fail "window demo: $name differs from the PostScript run's: $(diff <(bash "$testsupport/mask.sh" < "$f") <(bash "$testsupport/mask.sh" < "qz/$name") | head -5)"
  fi
done
[ "$written" -gt 0 ] || fail "PostScript demo: no output file written"
echo "window demo: $(grep -c 'Starting QZ context' qz/console.txt) plot window(s), $written output file(s) compared"
finish
