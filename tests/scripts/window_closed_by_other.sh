#!/usr/bin/env bash
# The plot window destroyed by another program (as some window managers and tools do)
# while the program waits at the console: the next use of the plot gives the frame of a
# lost window whose reason says that the window was closed, within 2 s, not after the
# silence that makes a display count as not answering. The run then goes on to its end:
# the end banner, nothing on the standard error, exit status 1. The window destroyed while
# the Return that disposes of the plot is awaited, every page drawn, is disposed of: no
# frame, the plot closed as usual, exit status 0. Every wait is bounded.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
pid=""
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$pid" ] && signal_child KILL "$pid"
  stop_own_x
  rm -rf "$work"
}
trap cleanup EXIT
start_own_x || exit 1
printf ' 1 1\n \n' > kaden1_ini.txt

# The plot window opened from the main menu (10: the defaults, the title, Return).
open_window console || finish
destroyed=$("$bindir/torvanik_xrelay" --destroy-windows "$DISPLAY")
[ "$destroyed" = "1 windows destroyed" ] || fail "another client: '$destroyed', expected one window"
t0=$(now_ms)
# 20 closes the plot: its flush meets the loss. The frame's time: the console's time of
# writing as the frame is found there (the frame's own writing, or one a little later, never
# later than the look), however late a loaded machine lets the test look.
printf '20\n' >&3
if wait_for console.txt "THE PLOT WINDOW WAS LOST" 1; then
  took=$(($(mtime_ms console.txt) - t0))
  [ "$took" -lt 2000 ] || fail "the frame came $took ms after the window was destroyed"
  echo "frame $took ms after the window was destroyed"
else
  fail "no frame of a lost window"
fi
# The frame takes no answer: the Return that closes the plot, then the end of the run.
printf '\n9999\n' >&3
exec 3>&-
wait_run "window closed by another program" 10
expect_status "window closed by another program" $st 1
expect_text "window closed by another program" console.txt "=> the plot window was closed by another program"
expect_no_text "window closed by another program" console.txt "does not answer"
expect_text "window closed by another program" console.txt "TERMINATED ON"
[ -s err.txt ] && fail "text on the standard error: $(head -3 err.txt)"

# The window destroyed at the Return that disposes of the plot (20 has shown every page).
open_window disposed || finish
printf '20\n' >&3
if wait_for disposed.txt "CR = Return to dispose of the plot" 1 && eventually 60 at_console "$pid"; then
  destroyed=$("$bindir/torvanik_xrelay" --destroy-windows "$DISPLAY")
  [ "$destroyed" = "1 windows destroyed" ] || fail "at the dispose prompt: '$destroyed', expected one window"
  # The program, waiting at the console, hears of it and waits on the console alone.
  eventually 60 waits_in "$pid" console 1 ||
    fail "at the dispose prompt: the program did not hear of the window destroyed"
else
  fail "at the dispose prompt: the Return that disposes of the plot was not asked"
fi
printf '\n9999\n' >&3
exec 3>&-
wait_run "window closed at the dispose prompt" 10
expect_status "window closed at the dispose prompt" $st 0
expect_no_text "window closed at the dispose prompt" disposed.txt "THE PLOT WINDOW WAS LOST"
expect_text "window closed at the dispose prompt" disposed.txt "The plot window is closed"
expect_text "window closed at the dispose prompt" disposed.txt "TERMINATED ON"
[ -s err.txt ] && fail "at the dispose prompt: text on the standard error: $(head -3 err.txt)"
finish
