#!/usr/bin/env bash
# A stop signal that comes just before the program waits at the console (after its last
# look at the noted stop) still ends the run at once, window or not: exit status 129, the
# console text of a stop at that question, the open plot completed. A preloaded library
# raises SIGHUP at the entry of the call that would wait on the silent standard input;
# the input stays open, so a missed signal leaves the run waiting (bounded by a timeout).
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
set -m  # background jobs keep SIGINT (a shell without job control ignores it for them)
printf " 1 'Portrait A4'\n \n" > nurex9_ini.txt
gap="$bindir/libtorvanik_stopgap.so"
[ -f "$gap" ] || { echo "FAIL: $gap is not built"; exit 1; }
# A sanitizer build needs its runtime first among the preloaded libraries.
asan=$(ldd "$bindir/torvanik_ps" | awk '$1 ~ /^libasan/ { print $3 }')
preload=${asan:+$asan:}$gap
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# run PROGRAM INPUT OUT [PRELOAD]: the input is typed at once, then the input stays open
# and silent; the exit status is left in $st, and in $ms the wall time (ms) from the
# signal raised by the preload (the making of its mark) to the end of the run. Without a
# preload, SIGHUP is sent once the console shows the question that waits ($prompt, for
# the $count-th time) and the program waits at the console.
run() {
  local prog=$1 input=$2 out=$3 pre=${4:-} pid prog_pid
  rm -f in.fifo mark well.ps kaden1_ini.txt
  mkfifo in.fifo
  timeout -k 5 10 env -u DISPLAY TORVANIK_STOPGAP_MARK=mark ${pre:+LD_PRELOAD=$pre} \
    "$bindir/$prog" < in.fifo > "$out" 2> err.txt &
  pid=$!
  exec 3> in.fifo
  printf '%b' "$input" >&3
  if [ -z "$pre" ]; then
    # The question is written before the wait starts: the signal once the program waits.
    if wait_for "$out" "$prompt" "$count" && prog_pid=$(pgrep -P "$pid") &&
       eventually 30 at_console "$prog_pid"; then
      kill -HUP "$prog_pid" 2>/dev/null
    else
      fail "$prog: the question was not reached, or the program did not wait at it"
    fi
  fi
  wait $pid
  st=$?
  ms=""
  [ -f mark ] && ms=$(($(now_ms) - $(mtime_ms mark)))
  exec 3>&-
  [ -s err.txt ] && fail "$prog: text on the standard error: $(head -3 err.txt)"
}

# Program, what is typed, the question that then waits and its count, a plot left open.
cases=(
  "torvanik_ps||HIT RETURN TO CONTINUE|1|"
  "torvanik_ps|\n10\n\n\n|Enter your choice|2|well.ps"
  "torvanik_qz||HIT RETURN TO CONTINUE|1|"
  # The plot window could not be opened (no display): the window's wait is in place, and
  # has no window to serve.
  "torvanik_qz|\n10\n\n\n\n\n|Enter your choice|2|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r prog input prompt count plot <<< "$c"
  what="$prog, SIGHUP before the wait at '$prompt' ($count)"
  run "$prog" "$input" gap.txt "$preload"
  [ -f mark ] || fail "$what: the signal was not raised"
  expect_status "$what" "$st" 129
  [ -z "$ms" ] || [ "$ms" -lt 5000 ] || fail "$what: the run ended $ms ms after the signal"
  [ -n "$plot" ] && expect_whole_plot "$what" "$plot"
  # The same console text as a stop signal that comes while the program waits.
  run "$prog" "$input" ref.txt
  expect_status "$what (signal during the wait)" "$st" 129
  bash "$testsupport/mask.sh" < gap.txt > gap.masked
  bash "$testsupport/mask.sh" < ref.txt > ref.masked
  cmp -s gap.masked ref.masked ||
    fail "$what: console text differs from a stop during the wait: $(diff ref.masked gap.masked | head -5)"
  expect_text "$what" gap.txt "$prompt"
  expect_no_text "$what" gap.txt "the input has ended"
done
finish
