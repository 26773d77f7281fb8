#!/usr/bin/env bash
# A console redirected to a file that reaches the file-size limit: the run ends as for any
# console that can no longer be written (exit status 1, nothing more written to it), and
# standard error holds one line that names standard output and the reason.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cp "$examples"/demowell.txt "$examples"/demo_bo.txt "$examples"/demo_pow.txt \
   "$examples"/nurex9_ini.txt .

what="console file under ulimit -f 8"
(ulimit -f 8; exec timeout 150 "$bindir/torvanik_ps") < "$examples/demo.cmd" > console.txt 2> err.txt
st=$?
[ "$st" -gt 128 ] && [ "$st" != 124 ] && fail "$what: killed by signal $((st - 128))"
expect_status "$what" "$st" 1
[ "$(wc -c < console.txt)" = 8192 ] || fail "$what: the console file holds $(wc -c < console.txt) bytes"
[ "$(cat err.txt)" = "torvanik_ps: standard output could not be written: File too large" ] ||
  fail "$what: standard error is not the one line that says so: $(head -3 err.txt)"

# Without the limit the same run says nothing on standard error.
timeout 150 "$bindir/torvanik_ps" < "$examples/demo.cmd" > whole.txt 2> err.txt
expect_status "demo without a limit" $? 0
[ -s err.txt ] && fail "demo without a limit: text on the standard error: $(head -3 err.txt)"
finish
