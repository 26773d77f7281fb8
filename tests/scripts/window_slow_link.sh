#!/usr/bin/env bash
# The plot window on a display reached through a slow link: a relay of the test's own
# passes the X protocol at 200,000 bytes/s with 20 ms each way, and reads at once all
# that it is sent, as a link with a deep buffer does. A page that takes seconds to reach
# the server is shown whole: exit status 0, no frame. So is a page on a distant display
# (a round trip of 600 ms), and one whose way to the server passes 1,200 bytes/s (for
# its first 16,000 bytes): the server answers late, but it answers. A link that hangs in
# the middle of the page is found lost within 12 s of the hang: the frame of a lost
# window, the end banner, exit status 1. Every run is bounded.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
page_on_own_x
relay() {  # REPORT CONSOLE RELAY-OPTIONS...
  local rep=$1 con=$2
  shift 2
  timeout 60 "$bindir/torvanik_xrelay" --to "$server" --rate 200000 --latency 20 --report "$rep" \
    "$@" -- "$bindir/torvanik_qz" < answers.txt > "$con" 2> err.txt
}
shown() {  # STAGE STATUS CONSOLE REPORT: the page shown, the run ended well
  expect_status "$1" "$2" 0
  expect_text "$1" "$3" "Starting QZ context"
  expect_text "$1" "$3" "The plot window is closed"
  expect_text "$1" "$3" "TERMINATED ON"
  if has_frame "$3"; then
    fail "$1: a frame: $(grep -m1 -A4 -E '^ (\*{50}|/{50})$' "$3" | tail -3)"
  fi
  [ -s err.txt ] && fail "$1: text on the standard error: $(head -3 err.txt)"
  echo "$1: $(head -1 "$4")"
}

# 1. The page over the slow link.
relay slow.rep slow.txt
shown "slow link" $? slow.txt slow.rep

# 1a. A distant display: 300 ms each way. The opening alone takes seconds.
relay far.rep far.txt --rate 0 --latency 300
shown "distant display" $? far.txt far.rep

# 1b. A slow way to the server: 16,000 bytes at 1,200 bytes/s take 13 s, with the server
# answering as it goes (a batch that waits for its answer until all of it passed would
# be met by a silence of more than 10 s).
relay up.rep up.txt --rate 0 --rate-up 1200 --up-bytes 16000
shown "slow way to the server" $? up.txt up.rep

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
