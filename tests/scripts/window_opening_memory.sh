#!/usr/bin/env bash
# The memory that the openings of the plot window cost is bounded whatever the server
# does. A server that answers the set-up and then closes the connection (one that dies at
# that moment) makes the X library's opening leave by its jump, which keeps the half-made
# display, a few tens of kilobytes: it is not dialled that way again every 50 ms for the
# 10 s of dialling. Three plots of one run, each opening given up, through the test relay
# that closes every connection once the set-up is answered, and alongside through the
# relay that closes every connection once it has read the set-up (no opening leaves by a
# jump there): the peak memory of the first run is within 2 MB of the second's (each dial
# cut short and repeated for 10 s would cost about 10 MB a plot). A server that does the
# same but answers the program's own dial (a bare request for the input focus) has the X
# library dial it again, at most once a second: three plots given up that way stay within
# 2 MB of three plots through a relay that serves (a dial every 50 ms would cost about
# 10 MB a plot). Every run that is not served: exit status 1, the three frames of an
# unopened window that say "cannot open display"; the one served shows its three windows;
# nothing on the standard error (under the sanitizers, no leak either).
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
page_on_own_x
# Under the sanitizers, the leak checker is on, and no memory freed is held back before it
# is used again (by default a few hundred megabytes are): the resident set follows what
# the program holds.
asan="detect_leaks=1:print_suppressions=0"
ldd "$bindir/torvanik_qz" | grep -q libasan && asan+=":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$asan"
{
  head -n 16 answers.txt
  for _ in 1 2 3; do printf '120\n355\nn\n1\n1\n\n99\n20\n\n'; done
  printf '999\n999\n'
} > three.txt

# run WAY OPTIONS...: the three plots through the relay with those options, in the
# background, in the folder WAY.
run() {
  local way=$1
  shift
  mkdir -p "$way"
  cp demowell.txt nurex9_ini.txt "$way"/
  (cd "$way" && exec timeout 90 env -u XAUTHORITY HOME=/nonexistent "$bindir/torvanik_xrelay" \
    --to "$server" "$@" --report rep.txt -- \
    "$bindir/torvanik_qz" < ../three.txt > console.txt 2> err.txt) &
}
run reply --close-first 1000000 --close-on-reply
reply=$!
run setup --close-first 1000000 --close-on-setup
setup=$!
run focus --close-first 1000000 --close-on-reply --serve-focus
focus=$!
run serve
serve=$!
wait "$reply"
expect_status "closed once the set-up was answered" $? 1
wait "$setup"
expect_status "closed once the set-up was read" $? 1
wait "$focus"
expect_status "closed once the set-up was answered, unless asked for the focus" $? 1
wait "$serve"
expect_status "served" $? 0

peak() { sed -n 's/^peak memory \([0-9]*\) kB$/\1/p' "$1/rep.txt"; }
for way in reply setup focus serve; do
  [ -s "$way/err.txt" ] && fail "$way: text on the standard error: $(head -3 "$way/err.txt")"
  [ -n "$(peak "$way")" ] || fail "$way: no peak memory reported"
  [ "$way" = serve ] && continue
  [ "$(grep -c 'COULD NOT OPEN THE PLOT WINDOW' "$way/console.txt")" = 3 ] ||
    fail "$way: not three frames of an unopened window"
  [ "$(grep -cE '^ => cannot open display 127\.0\.0\.1:[0-9]+$' "$way/console.txt")" = 3 ] ||
    fail "$way: the frames say: $(grep -A1 'COULD NOT' "$way/console.txt" | grep '=>' | sort -u)"
done
[ "$(grep -c 'The plot window is closed' serve/console.txt)" = 3 ] ||
  fail "serve: not three windows shown: $(grep -m1 -A1 'COULD NOT' serve/console.txt)"
# within A B WHAT: peak A is at most 2 MB above peak B.
within() {
  local a b
  a=$(peak "$1")
  b=$(peak "$2")
  [ -n "$a" ] && [ -n "$b" ] || return
  [ $((a - b)) -lt 2048 ] || fail "peak memory $a kB $3, $b kB through a server that $4"
  echo "peak memory: $a kB $3, $b kB through a server that $4"
}
within reply setup "when the server answers the set-up and then closes" "closes at the set-up"
within focus serve "when the server cuts every opening short but answers the own dial" "serves"
finish
