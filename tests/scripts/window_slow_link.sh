#!/usr/bin/env bash
# The plot window on a display reached through a slow link: a relay of the test's own
# passes the X protocol at 200,000 bytes/s with 20 ms each way, and reads at once all
# that it is sent, as a link with a deep buffer does. A page that takes seconds to reach
# the server is shown whole: exit status 0, no frame. A link that hangs in the middle of
# the page is found lost within 12 s of the hang: the frame of a lost window, the end
# banner, exit status 1. Every run is bounded.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
has_frame() { grep -qE '^ (\*{50}|/{50})$' "$1"; }
start_own_x || exit 1
server=$DISPLAY
cp "$examples/demowell.txt" "$examples/nurex9_ini.txt" .
# The demo well, its depth window and bit size; the caliper-size couples (355) in a window
# of set-up 1 with antialiasing and the default name; the plot closed; quit.
printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n103\n21.6\n99\n120\n355\nn\n1\n1\n\n99\n20\n\n999\n999\n' > answers.txt
relay() {  # REPORT CONSOLE RELAY-OPTIONS...
  local rep=$1 con=$2
  shift 2
  timeout 40 "$bindir/torvanik_xrelay" --to "$server" --rate 200000 --latency 20 --report "$rep" \
    "$@" -- "$bindir/torvanik_qz" < answers.txt > "$con" 2> err.txt
}

# 1. The page over the slow link.
relay slow.rep slow.txt
expect_status "slow link" $? 0
expect_text "slow link" slow.txt "Starting QZ context"
expect_text "slow link" slow.txt "The plot window is closed"
expect_text "slow link" slow.txt "TERMINATED ON"
if has_frame slow.txt; then
  fail "slow link: a frame: $(grep -m1 -A4 -E '^ (\*{50}|/{50})$' slow.txt | tail -3)"
fi
[ -s err.txt ] && fail "slow link: text on the standard error: $(head -3 err.txt)"
echo "slow link: $(head -1 slow.rep)"

# 2. The link hangs in the middle of the page (after 150,000 bytes to the server).
relay stall.rep stall.txt --stall-after-bytes 150000
expect_status "hung link" $? 1
expect_text "hung link" stall.txt "THE PLOT WINDOW WAS LOST"
expect_text "hung link" stall.txt "does not answer"
expect_text "hung link" stall.txt "TERMINATED ON"
[ -s err.txt ] && fail "hung link: text on the standard error: $(head -3 err.txt)"
after=$(sed -n 's/^stalled \([0-9.]*\) s before the end$/\1/p' stall.rep)
if [ -z "$after" ]; then
  fail "hung link: the link did not hang ($(head -1 stall.rep))"
elif ! awk -v a="$after" 'BEGIN { exit !(a <= 12.0) }'; then
  fail "hung link: the run ended $after s after the link hung"
fi
echo "hung link: $(head -1 stall.rep), ended $after s after the hang"
finish
