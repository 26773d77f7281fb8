#!/usr/bin/env bash
# The plot window survives its display: an X server killed under an open window gives an
# error frame at the next use of the plot, the plot is closed and the run ends normally,
# with nothing on the standard error. A display that never answers, or a screen it does
# not have, fails within seconds with the frame of a window that cannot be opened.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
set -m
xpid=""
cleanup_x() {
  if [ -n "$xpid" ]; then
    kill -CONT "$xpid" 2>/dev/null
    kill -KILL "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
  fi
  xpid=""
}
trap 'cleanup_x; rm -rf "$work"' EXIT
# Starts an X server of its own (tests/support/own_xserver.sh: the server chooses its
# display number, so no race with tests running alongside); sets xpid and disp.
. "$testsupport/own_xserver.sh"
start_x() {
  start_own_x || return 1
  xpid=$own_xpid
  own_xpid=""
  disp=$DISPLAY
}
printf ' 1 1\n \n' > kaden1_ini.txt

# 1. The X server killed while the window is open.
start_x || { echo "no X server could be started"; exit 1; }
mkfifo in.fifo
DISPLAY=$disp "$bindir/torvanik_qz" < in.fifo > lost.txt 2> err.txt &
pid=$!
exec 3> in.fifo
printf '\n10\n\n\n' >&3
if wait_for lost.txt "Enter your choice" 2; then
  cleanup_x
  sleep 0.5
  # 20 closes the plot (the frame and its pause), then 9999.
  printf '20\n\n9999\n' >&3
else
  fail "display lost: the window did not open: $(grep -A2 'COULD NOT' lost.txt | head -3)"
  printf '9999\n' >&3
fi
exec 3>&-
wait $pid
st=$?
expect_status "display lost" $st 0
expect_text "display lost" lost.txt "THE PLOT WINDOW WAS LOST"
expect_text "display lost" lost.txt "TERMINATED ON"
[ -s err.txt ] && fail "display lost: text on the standard error: $(head -3 err.txt)"

# 2. A server that accepts the connection and never answers (stopped). The frames of the
# window and of the plot that are not open pause once each.
start_x || { echo "no X server could be started"; exit 1; }
kill -STOP "$xpid"
t0=$(date +%s)
printf '\n10\n\n\n\n\n9999\n' | DISPLAY=$disp timeout 60 "$bindir/torvanik_qz" > stopped.txt 2> err.txt
st=$?
t1=$(date +%s)
cleanup_x
expect_status "display that never answers" $st 0
expect_text "display that never answers" stopped.txt "COULD NOT OPEN THE PLOT WINDOW"
[ $((t1 - t0)) -le 15 ] || fail "display that never answers: $((t1 - t0)) s to give up"
[ -s err.txt ] && fail "display that never answers: text on the standard error: $(head -3 err.txt)"

# 3. A screen that the display does not have: at once, no retries.
start_x || { echo "no X server could be started"; exit 1; }
t0=$(date +%s%N)
printf '\n10\n\n\n\n\n9999\n' | DISPLAY=$disp.7 timeout 60 "$bindir/torvanik_qz" > screen.txt 2>&1
st=$?
t1=$(date +%s%N)
cleanup_x
expect_status "unknown screen" $st 0
expect_text "unknown screen" screen.txt "COULD NOT OPEN THE PLOT WINDOW"
# On a loaded machine a server just started may not answer yet: then the open fails by
# its deadline instead, and the screen is not named.
if grep -qF "has no screen 7" screen.txt; then
  [ $(((t1 - t0) / 1000000)) -le 3000 ] || fail "unknown screen: $(((t1 - t0) / 1000000)) ms to give up"
else
  [ $(((t1 - t0) / 1000000)) -le 15000 ] || fail "unknown screen: $(((t1 - t0) / 1000000)) ms to give up"
fi
finish
