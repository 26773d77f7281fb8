#!/usr/bin/env bash
# A console that can no longer be written (a pipe closed early, a full device) ends the run
# as a forced stop: the plot is completed, nothing more is written to it, exit status 1,
# and one line on standard error names standard output and the reason.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
printf " 1 'Portrait A4'\n \n" > nurex9_ini.txt
# The plot opened, then the input/output listing again and again: far more than the reader
# takes.
{
  printf '\n10\n\n\n'
  for _ in $(seq 400); do printf '1\n'; done
  printf '20\n\n9999\n'
} > in.txt

( timeout 60 "$bindir/torvanik_ps" < in.txt 2> err.txt; echo $? > status.txt ) | head -c 30000 > /dev/null
expect_status "console pipe closed early" "$(cat status.txt)" 1
expect_whole_plot "console pipe closed early" well.ps
[ "$(cat err.txt)" = "torvanik_ps: standard output could not be written: Broken pipe" ] ||
  fail "console pipe closed early: standard error is not the one line that says so: $(head -3 err.txt)"

# A console on a full device fails at its first flush, before the first answer: the run
# stops there, before any plot is opened.
rm -f well.ps
timeout 60 "$bindir/torvanik_ps" < in.txt > /dev/full 2> err.txt
expect_status "console on a full device" $? 1
[ -e well.ps ] && fail "console on a full device: the run went on"
[ "$(cat err.txt)" = "torvanik_ps: standard output could not be written: No space left on device" ] ||
  fail "console on a full device: standard error is not the one line that says so: $(head -3 err.txt)"
finish
