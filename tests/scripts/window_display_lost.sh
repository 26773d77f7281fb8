#!/usr/bin/env bash
# The plot window survives its display: an X server killed under an open window gives an
# error frame at the next use of the plot, the plot is closed and the run goes on to its
# end, with nothing on the standard error and exit status 1 (a plot that could not be
# shown). A display where nothing listens fails the opening at once, one that accepts the
# connection and never answers after the silence of any wait (10 s; the run ends within
# 15 s), a screen it does not have at once; an opening given up ends its connection, and
# the next plot dials afresh and opens its window when the server answers at last. A display
# that stops answering under an open window is given up; a stop signal ends the run
# within a second whatever the display does. Every wait of the test is bounded: a run
# that hangs fails it within 30 s, naming the stage.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
set -m
xpid=""
pid=""
cleanup_x() {
  stop_own_x KILL
  xpid=""
}
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$pid" ] && signal_child KILL "$pid"
  cleanup_x
  rm -rf "$work"
}
trap cleanup EXIT
# Starts an X server of its own (tests/support/own_xserver.sh: the server chooses its
# display number, so no race with tests running alongside); sets xpid and disp.
. "$testsupport/own_xserver.sh"
start_x() {
  start_own_x || return 1
  xpid=$own_xpid
  disp=$DISPLAY
}
# run_fed STAGE LIMIT INPUT OUT [DISPLAY]: a whole run fed from a text, bounded; sets st
# and ms (its duration).
run_fed() {
  local t0
  printf "$3" > fed.txt
  t0=$(now_ms)
  if [ -n "${5-}" ]; then
    DISPLAY=$5 "$bindir/torvanik_qz" < fed.txt > "$4" 2> err.txt &
  else
    env -u DISPLAY "$bindir/torvanik_qz" < fed.txt > "$4" 2> err.txt &
  fi
  pid=$!
  wait_run "$1" "$2"
  ms=$(($(now_ms) - t0))
  [ -s err.txt ] && fail "$1: text on the standard error: $(head -3 err.txt)"
}
printf ' 1 1\n \n' > kaden1_ini.txt

# 1. The X server killed while the window is open: the frame at the next use of the
# plot, then the run goes on (the frame takes no answer; 20 closes the plot: its Return; then 9999).
start_x || { echo "no X server could be started"; exit 1; }
if open_window lost; then
  cleanup_x
  # The program, waiting at the console, hears of the loss and waits on the console alone.
  eventually 30 waits_in "$pid" console 1 || fail "display lost: the program did not hear of it"
  printf '20\n\n9999\n' >&3
fi
exec 3>&-
[ -n "$pid" ] && wait_run "display lost" 30
expect_status "display lost" $st 1
expect_text "display lost" lost.txt "THE PLOT WINDOW WAS LOST"
expect_text "display lost" lost.txt "TERMINATED ON"
[ -s err.txt ] && fail "display lost: text on the standard error: $(head -3 err.txt)"
# Nothing listens on a display number far above those that servers choose for
# themselves (the killed server's number may be taken again by a test alongside).
dead=""
for _ in $(seq 20); do
  n=$((50000 + RANDOM % 10000))
  [ -e "/tmp/.X11-unix/X$n" ] || { dead=":$n"; break; }
done

# 2. The cost of a failed opening, beyond a run that opens nothing (no DISPLAY): the
# same lines typed (open the plot: defaults, title; its frame takes no answer; 9999, and
# the Return that closes the plot, which stays open without a window).
typed='\n10\n\n\n9999\n\n'
run_fed "no display" 30 "$typed" none.txt
base=$ms
expect_status "no display" $st 1
expect_text "no display" none.txt "COULD NOT OPEN THE PLOT WINDOW"

# 2a. Nothing listens: under half a second.
run_fed "nothing listens" 30 "$typed" deaf.txt "$dead"
expect_status "nothing listens" $st 1
expect_text "nothing listens" deaf.txt "COULD NOT OPEN THE PLOT WINDOW"
[ $((ms - base)) -lt 500 ] || fail "nothing listens: $((ms - base)) ms to give up"

# 2b. A server that accepts the connection and never answers (stopped): given up after
# 10 s of silence, the whole run with its frame under 15 s.
start_x || { echo "no X server could be started"; exit 1; }
kill -STOP "$xpid"
run_fed "display that never answers" 30 "$typed" stopped.txt "$disp"
cleanup_x
expect_status "display that never answers" $st 1
expect_text "display that never answers" stopped.txt "COULD NOT OPEN THE PLOT WINDOW"
expect_text "display that never answers" stopped.txt "does not answer"
[ "$ms" -ge 9500 ] || fail "display that never answers: given up after $ms ms, before its silence"
[ "$ms" -lt 15000 ] || fail "display that never answers: the run took $ms ms"

# 2e. The opening given up ends its connection: the next plot's opening dials afresh, and
# opens the window when the server, stopped past the silence, goes on (once the second
# opening, begun after the first was given up, waits for it: the display is dialled once
# the defaults are answered, before the window's name is asked). The first plot has its
# frame, the second its window.
start_x || { echo "no X server could be started"; exit 1; }
kill -STOP "$xpid"
printf '\n10\n\n\n20\n\n10\n\n\n20\n\n9999\n' > fed.txt
t0=$(now_ms)
DISPLAY=$disp "$bindir/torvanik_qz" < fed.txt > resumed.txt 2> err.txt &
pid=$!
if ! wait_for resumed.txt "COULD NOT OPEN THE PLOT WINDOW" 1 ||
   ! wait_for resumed.txt "Use default settings ?" 2 || ! eventually 30 asleep "$pid"; then
  fail "server that goes on: the second opening did not wait for the server"
fi
kill -CONT "$xpid"
wait_run "server that goes on" 30
ms=$(($(now_ms) - t0))
cleanup_x
expect_status "server that goes on" $st 1
[ "$(grep -c "COULD NOT OPEN THE PLOT WINDOW" resumed.txt)" = 1 ] ||
  fail "server that goes on: not one frame of an unopened window"
expect_text "server that goes on" resumed.txt "does not answer"
[ "$(grep -c "Starting QZ context" resumed.txt)" = 1 ] ||
  fail "server that goes on: the second plot had no window"
[ "$ms" -lt 20000 ] || fail "server that goes on: the run took $ms ms"
[ -s err.txt ] && fail "server that goes on: text on the standard error: $(head -3 err.txt)"

# 2d. A server that answers the connection and stops while the window name is asked:
# the window's own exchange gives up after 10 s of silence, whichever step the server
# stops at.
start_x || { echo "no X server could be started"; exit 1; }
rm -f in.fifo
mkfifo in.fifo
DISPLAY=$disp "$bindir/torvanik_qz" < in.fifo > named.txt 2> err.txt &
pid=$!
exec 3> in.fifo
printf '\n10\nn\n1\n1\n' >&3
if wait_for named.txt "plot window name" 1; then
  kill -STOP "$xpid"
  t0=$(now_ms)
  printf '\n' >&3
  # The frame's time: the console's time of writing as the frame is found there.
  if wait_for named.txt "COULD NOT OPEN THE PLOT WINDOW" 1; then
    took=$(($(mtime_ms named.txt) - t0))
    [ "$took" -lt 15000 ] || fail "stopped after set-up: $took ms to give up"
  else
    fail "stopped after set-up: no COULD NOT OPEN frame"
  fi
  printf '20\n\n9999\n' >&3
else
  fail "stopped after set-up: the window name was not asked"
fi
exec 3>&-
wait_run "stopped after set-up" 30
cleanup_x
expect_status "stopped after set-up" $st 1
expect_text "stopped after set-up" named.txt "does not answer"
[ -s err.txt ] && fail "stopped after set-up: text on the standard error: $(head -3 err.txt)"

# 2c. A screen that the display does not have: at once, no retries.
start_x || { echo "no X server could be started"; exit 1; }
run_fed "unknown screen" 30 "$typed" screen.txt "$disp.7"
cleanup_x
expect_status "unknown screen" $st 1
expect_text "unknown screen" screen.txt "COULD NOT OPEN THE PLOT WINDOW"
expect_text "unknown screen" screen.txt "has no screen 7"
[ $((ms - base)) -lt 1000 ] || fail "unknown screen: $((ms - base)) ms to give up"

# 3. Stop signals end the run within a second, with 128 + the signal: at the console
# with the window open, with the window's display gone, and while the closing plot waits
# on a server that stopped answering.
stop_within() {  # STAGE SIGNAL NUMBER
  local t0
  t0=$(now_ms)
  kill -"$2" "$pid"
  wait_run "$1" 30
  [ $(($(now_ms) - t0)) -le 1000 ] || fail "$1: $(($(now_ms) - t0)) ms to end"
  expect_status "$1" $st $((128 + $3))
  [ -s err.txt ] && fail "$1: text on the standard error: $(head -3 err.txt)"
}
start_x || { echo "no X server could be started"; exit 1; }
open_window sigterm && stop_within "SIGTERM at the console" TERM 15
exec 3>&-
if open_window sighup; then
  cleanup_x
  eventually 30 waits_in "$pid" console 1 || fail "SIGHUP, display gone: the program did not hear of it"
  stop_within "SIGHUP, display gone" HUP 1
fi
exec 3>&-
cleanup_x
start_x || { echo "no X server could be started"; exit 1; }
if open_window sigint; then
  kill -STOP "$xpid"
  printf '20\n' >&3  # the plot is shown whole before the Return that closes it: it waits
  eventually 30 waits_in "$pid" display || fail "SIGINT, display silent: the program does not wait on it"
  stop_within "SIGINT, display silent" INT 2
fi
exec 3>&-
cleanup_x

# 4. A display that stops answering under the open window, and no signal: it is given
# up after the deadline of one exchange (10 s), the frame follows and the run goes on.
start_x || { echo "no X server could be started"; exit 1; }
if open_window silent; then
  kill -STOP "$xpid"
  printf '20\n\n9999\n' >&3
fi
exec 3>&-
[ -n "$pid" ] && wait_run "display silent" 30
cleanup_x
expect_status "display silent" $st 1
expect_text "display silent" silent.txt "THE PLOT WINDOW WAS LOST"
expect_text "display silent" silent.txt "does not answer"
expect_text "display silent" silent.txt "TERMINATED ON"
[ -s err.txt ] && fail "display silent: text on the standard error: $(head -3 err.txt)"
finish
