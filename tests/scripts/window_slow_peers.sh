#!/usr/bin/env bash
# A slow display is not a lost one, whatever socket it is reached by.
#  1. A link that reads the program's requests only at its own rate, through a small
#     receive buffer: fast for the first 100,000 bytes (the batches grow to their
#     largest), then 2,000 bytes/s for 40,000 bytes, then fast again. A batch then takes
#     16 s to pass with no answer from the server: only the bytes still leaving tell that
#     the link lives. The page is shown whole: exit status 0, no frame.
#  2. A server on a Unix socket that answers the opening one byte every 1.5 s, for its
#     first 9 bytes (13.5 s, more than the 10 s of silence allowed): the kernel counts no
#     bytes on a Unix socket, and the X library takes each byte as it comes; the opening
#     hears the server all the same. The window opens: exit status 0, no frame.
#  3. A server that closes a connection half a second after it was made, its set-up
#     unread, as a server that resets after its last client left does on a busy machine:
#     the opening tries again, on a Unix socket and over TCP. The window opens: exit
#     status 0, no frame. So it does when the server read the set-up and closed the
#     connection in order (the X library meets an end of file, not a reset), half a
#     second or two seconds after it was made.
#  4. A server that answers the set-up and closes the connection at the first request,
#     for the first 3 s (it dies each time, and comes back): the X library's first
#     opening leaves by its jump, and the program's own dials find when the server
#     answers again. The window opens: exit status 0, no frame.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
page_on_own_x
relay() {  # STAGE REPORT CONSOLE RELAY-OPTIONS...: the run, then its checks
  local stage=$1 rep=$2 con=$3 st
  shift 3
  timeout 90 "$bindir/torvanik_xrelay" --to "$server" --report "$rep" "$@" -- \
    "$bindir/torvanik_qz" < answers.txt > "$con" 2> err.txt
  st=$?
  expect_status "$stage" "$st" 0
  expect_text "$stage" "$con" "Starting QZ context"
  expect_text "$stage" "$con" "The plot window is closed"
  expect_text "$stage" "$con" "TERMINATED ON"
  if has_frame "$con"; then
    fail "$stage: a frame: $(grep -m1 -A4 -E '^ (\*{50}|/{50})$' "$con" | tail -3)"
  fi
  [ -s err.txt ] && fail "$stage: text on the standard error: $(head -3 err.txt)"
  echo "$stage: $(head -1 "$rep")"
}

# 1. The link that reads at its rate, slow in the middle of the page.
relay "link reading at its rate" reader.rep reader.txt --read-at-rate \
  --up-from 100000 --rate-up 2000 --up-bytes 40000

# 2. The server on a Unix socket that answers one byte every 1.5 s.
relay "slow server on a Unix socket" unix.rep unix.txt --unix --rate-down 0.667 --down-bytes 9

# 3. The first connection dropped by a resetting server.
relay "connection dropped, Unix socket" dropunix.rep dropunix.txt --unix --drop-first 1
relay "connection dropped, TCP" droptcp.rep droptcp.txt --drop-first 1
relay "connection closed in order, Unix socket" closeunix.rep closeunix.txt --unix --close-first 1
relay "connection closed in order, TCP" closetcp.rep closetcp.txt --close-first 1
relay "connection closed in order after 2 s" closelate.rep closelate.txt --close-first 1 \
  --close-after 2

# 4. The server that closes each connection once it answered the set-up, for 3 s.
relay "closed once the set-up was answered for 3 s, TCP" replytcp.rep replytcp.txt \
  --close-for 3 --close-on-reply
relay "closed once the set-up was answered for 3 s, Unix socket" replyunix.rep replyunix.txt \
  --unix --close-for 3 --close-on-reply
finish
