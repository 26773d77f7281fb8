#!/usr/bin/env bash
# A display whose server refuses the connection has answered: the opening ends at once,
# with no second dial, and the frame of the unopened window gives the server's own reason
# beside the display's name; the reason is written once on the standard error at most,
# and the run takes the answers that a run with no display takes.
#  1. An X server that wants an authorisation cookie that the program does not have (a
#     wrong or missing cookie: sudo, another user's display, an expired ssh session): one
#     plot; the whole demo, three plots, each with its frame (the server answers a
#     refusal that follows another up to a second late).
#  2. A server that refuses the connection one second after it was made ("Maximum number
#     of clients reached"), through the test relay, over TCP and on a Unix socket: one
#     plot; the server behind the relay would have taken a second dial.
# A refusal taken for a drop is dialled again for a silence of 10 s: each refused run
# takes at most 6 s more than the run with no display of the same answers (20 s for the
# demo's three plots), measured in the same test, so that a loaded machine slows both.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
pid=""
declare -A took
trap '[ -n "$pid" ] && signal_child KILL "$pid"; stop_own_x; rm -rf "$work"' EXIT

# The console masked, less the reason lines of the frames of an unopened window.
steps() {
  bash "$testsupport/mask.sh" < "$1" | awk 'skip { skip = 0; next } { print } /COULD NOT OPEN THE PLOT WINDOW/ { skip = 1 }'
}
reason() { grep -m1 -A1 'COULD NOT OPEN THE PLOT WINDOW' "$1" | tail -n 1; }
# run STAGE DIR ANSWERS LIMIT COMMAND...: the window program (the last word of COMMAND)
# in DIR, fed ANSWERS, bounded by LIMIT seconds; sets st and ms.
run() {
  local stage=$1 dir=$2 answers=$3 limit=$4 t0
  shift 4
  mkdir -p "$dir"
  cp "$examples"/*.txt "$dir"/
  t0=$(now_ms)
  (cd "$dir" && exec "$@" < "$answers" > console.txt 2> err.txt) &
  pid=$!
  wait_run "$stage" "$limit"
  ms=$(($(now_ms) - t0))
  took[$dir]=$ms
}
# refused STAGE DIR REFERENCE REASON EXTRA: the checks of a refused run against the run with
# no display of the same answers, in DIR and REFERENCE; EXTRA: the ms it may take more.
refused() {
  local stage=$1 dir=$2 ref=$3 reason=$4 extra=$5 frames lines
  expect_status "$stage" "$st" 1
  [ "$ms" -le $((took[$ref] + extra)) ] ||
    fail "$stage: $ms ms, more than $extra ms beyond the ${took[$ref]} ms of the run with no display"
  frames=$(grep -c 'COULD NOT OPEN THE PLOT WINDOW' "$dir/console.txt")
  [ "$frames" = "$(grep -c 'COULD NOT OPEN THE PLOT WINDOW' "$ref/console.txt")" ] ||
    fail "$stage: $frames frames of an unopened window"
  [ "$(grep -c -- "refuses the connection: $reason" "$dir/console.txt")" = "$frames" ] ||
    fail "$stage: not every frame names the refusal: $(reason "$dir/console.txt")"
  expect_no_text "$stage" "$dir/console.txt" "Starting QZ context"
  lines=$(wc -l < "$dir/err.txt")
  [ "$lines" -le 1 ] || fail "$stage: $lines lines on the standard error: $(head -3 "$dir/err.txt")"
  cmp -s <(steps "$ref/console.txt") <(steps "$dir/console.txt") ||
    fail "$stage: not in step with the run with no display: $(diff <(steps "$ref/console.txt") <(steps "$dir/console.txt") | head -6)"
  echo "$stage: $ms ms (no display: ${took[$ref]} ms), $frames frames: $(reason "$dir/console.txt")"
}

# 1. On a server that wants a cookie (written in the authority file's layout: any
# address, any display, the cookie's name and its 16 bytes): one page, then the demo.
cp "$examples/demowell.txt" "$examples/nurex9_ini.txt" .
printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n103\n21.6\n99\n120\n355\nn\n1\n1\n\n99\n20\n\n999\n999\n' > page.txt
run "one page, no display" nopage "$work/page.txt" 30 env -u DISPLAY "$bindir/torvanik_qz"
run "demo, no display" none "$examples/demo.cmd" 30 env -u DISPLAY "$bindir/torvanik_qz"
expect_status "no display" "$st" 1
printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020%b' \
  '\001\043\105\147\211\253\315\357\001\043\105\147\211\253\315\357' > cookie
start_own_x 1280x1024x24 -auth "$work/cookie" || exit 1
run "one page, no cookie" nocookie "$work/page.txt" 20 env XAUTHORITY=/dev/null "$bindir/torvanik_qz"
refused "one page, no cookie" nocookie nopage "Authorization required" 6000
run "demo, no cookie" demo "$examples/demo.cmd" 20 env XAUTHORITY=/dev/null "$bindir/torvanik_qz"
refused "demo, no cookie" demo none "Authorization required" 20000
stop_own_x

# 2. One page through the relay that refuses the first connection after one second.
start_own_x || exit 1
for way in tcp unix; do
  opt=""
  [ "$way" = unix ] && opt=--unix
  run "refused after 1 s, $way" "late$way" "$work/page.txt" 20 "$bindir/torvanik_xrelay" \
    --to "$DISPLAY" $opt --refuse-first 1 --refuse-after 1 -- "$bindir/torvanik_qz"
  refused "refused after 1 s, $way" "late$way" nopage "Maximum number of clients reached" 6000
  [ "$ms" -ge 1000 ] || fail "refused after 1 s, $way: $ms ms, before the refusal came"
done
finish
