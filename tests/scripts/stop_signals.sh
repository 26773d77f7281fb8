#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP at a question end the run as a forced stop: the open plot is
# completed and closed (no wait for Return) and the exit status is 128 + the signal number.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
printf " 1 'Portrait A4'\n \n" > nurex9_ini.txt


for sig in INT:2 TERM:15 HUP:1; do
  name=${sig%%:*}
  num=${sig##*:}
  rm -f well.ps in.fifo console.txt
  mkfifo in.fifo
  # SIGINT at its default: a background job of a shell without job control has it
  # ignored, as has every program of a suite started with it ignored.
  env --default-signal=INT "$bindir/torvanik_ps" < in.fifo > console.txt 2> err.txt &
  pid=$!
  exec 3> in.fifo
  # The plot opened, then the main menu waits for a choice (its question is written before
  # the wait: the signal once the program waits).
  printf '\n10\n\n\n' >&3
  if ! wait_for console.txt "Enter your choice" 2 || ! eventually 60 at_console "$pid"; then
    fail "SIG$name: the main menu was not reached"
    signal_child KILL "$pid"
  else
    kill -"$name" $pid
  fi
  wait_run "SIG$name at the main menu" 60
  exec 3>&-
  expect_status "SIG$name at the main menu" $st $((128 + num))
  expect_whole_plot "SIG$name at the main menu" well.ps
  expect_no_text "SIG$name at the main menu" console.txt "the input has ended"
  expect_no_text "SIG$name at the main menu" console.txt "CR = Return"
  [ -s err.txt ] && fail "SIG$name: text on the standard error: $(head -3 err.txt)"
done
finish
