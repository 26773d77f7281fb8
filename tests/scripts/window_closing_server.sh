#!/usr/bin/env bash
# A display server that closes every new connection with no answer (as one that resets
# does with a connection made at that moment) is there: the opening dials it again for
# the 10 s of silence allowed, counted from the first connection it closed, and gives up
# with one reason, however fast the server closes and whatever the user's home holds. The
# user has no authority file here (HOME names no folder, XAUTHORITY is unset), so that
# the X library looks for one that is not there before each dial. Through the test relay,
# which closes every connection:
#  1. over TCP, at once, the set-up unread;
#  2. on a Unix socket, once it has read the set-up (an end of file);
#  3. over TCP, once the server has answered the set-up (a server that dies at that
#     moment: the X library meets the loss inside its opening, which it leaves by a jump);
#  4. over TCP, 4 s after the connection was made, its set-up read: the dial under way
#     when the 10 s from the first drop have passed is abandoned, as a silent server's
#     is, and still running when the program ends.
# Each run: exit status 1, the frame of an unopened window that says "cannot open
# display" and the relay's display, nothing on the standard error (under the sanitizers,
# no leak either: what a jump out of the X library's opening leaves is kept on purpose,
# and nothing else may be lost), and the 10 s of dialling from the first drop at least,
# at most 13 s more than the run with no display of the same answers (measured in the
# same test, so that a loaded machine slows both); with connections held 4 s, at most
# 15.5 s more (the dial under way let finish: 16.3 s). The runs open the plot window from
# the main menu and close it, no page drawn: their time is that of the opening.
#  5. The program may end while a dial given up is still under way: its helper thread
#     ends it meanwhile, and what the helper touches then is still there (under the
#     sanitizers: no use of freed memory, no leak). With connections held H s, the
#     opening is given up at H + 10.05 s, while the dial begun at 3H + 0.15 s is under
#     way; that dial ends 3H - 9.9 s after the opening was given up, as the program ends
#     (it closes the window it could not open, and quits). Ten runs side by side, H from
#     3.30 to 3.75 s: the dial ends from 0 to 1.35 s after the opening was given up. Each
#     run: exit status 1, the frame that says "cannot open display", nothing on the
#     standard error.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
page_on_own_x
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:print_suppressions=0"
reason() { grep -m1 -A1 'COULD NOT OPEN THE PLOT WINDOW' "$1" | tail -n 1; }
# The plot window opened (10, its default set-up and name) and closed (20, the Return
# that disposes of it), then quit.
printf ' \n10\n\n\n20\n\n999\n999\n' > window.txt

t0=$(now_ms)
env -u DISPLAY "$bindir/torvanik_qz" < window.txt > none.txt 2> err.txt
expect_status "no display" $? 1
none=$(($(now_ms) - t0))

# closing STAGE CONSOLE FIRST MORE RELAY-OPTIONS...: FIRST, the ms from a connection to
# its close; MORE, the ms that the run may take beyond the run with no display.
closing() {
  local stage=$1 con=$2 first=$3 more=$4 ms
  shift 4
  t0=$(now_ms)
  timeout 60 env -u XAUTHORITY HOME=/nonexistent "$bindir/torvanik_xrelay" --to "$server" \
    --close-first 1000000 "$@" -- "$bindir/torvanik_qz" < window.txt > "$con" 2> err.txt
  expect_status "$stage" $? 1
  ms=$(($(now_ms) - t0))
  [ "$(grep -c 'COULD NOT OPEN THE PLOT WINDOW' "$con")" = 1 ] ||
    fail "$stage: not one frame of an unopened window"
  reason "$con" | grep -qE '^ => cannot open display (127\.0\.0\.1)?:[0-9]+$' ||
    fail "$stage: the frame says: $(reason "$con")"
  [ "$ms" -ge $((first + 9900)) ] || fail "$stage: $ms ms, less than the 10 s of dialling"
  [ "$ms" -le $((none + more)) ] ||
    fail "$stage: $ms ms, more than $more ms beyond the $none ms of the run with no display"
  [ -s err.txt ] && fail "$stage: text on the standard error: $(head -3 err.txt)"
  echo "$stage: $ms ms (no display: $none ms):$(reason "$con")"
}

closing "TCP, closed at once" tcp.txt 0 13000 --close-after 0
closing "Unix socket, closed once the set-up was read" unix.txt 0 13000 --unix --close-on-setup
closing "TCP, closed once the set-up was answered" reply.txt 0 13000 --close-on-reply
closing "TCP, each connection held 4 s" held.txt 4000 15500 --close-after 4

# 5. Ten runs that end as their dial given up ends.
holds=(3.30 3.35 3.40 3.45 3.50 3.55 3.60 3.65 3.70 3.75)
runs=()
for h in "${holds[@]}"; do
  mkdir "held$h"
  cp window.txt "held$h"/
  (cd "held$h" && timeout 60 env -u XAUTHORITY HOME=/nonexistent "$bindir/torvanik_xrelay" \
    --to "$server" --close-first 1000000 --close-after "$h" -- "$bindir/torvanik_qz" \
    < window.txt > console.txt 2> err.txt
   echo $? > status.txt) &
  runs+=($!)
done
wait "${runs[@]}"
for h in "${holds[@]}"; do
  stage="held $h s, the program ending"
  expect_status "$stage" "$(cat "held$h/status.txt")" 1
  reason "held$h/console.txt" | grep -qE '^ => cannot open display 127\.0\.0\.1:[0-9]+$' ||
    fail "$stage: the frame says: $(reason "held$h/console.txt")"
  [ -s "held$h/err.txt" ] && fail "$stage: text on the standard error: $(head -3 "held$h/err.txt")"
done
echo "${#holds[@]} runs ended as their dial given up ended"
finish
