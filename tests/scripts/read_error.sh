#!/usr/bin/env bash
# A well data file that the system cannot read (/proc/self/mem: every read fails with an
# input/output error) is no empty file: the header readers and the data reader name the
# cause in frames that ask nothing, no retry dialogue is shown, the run takes exactly the
# answers of the same read on a file that reads, and ends with exit status 1.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cp "$examples"/demowell.txt "$examples"/nurex9_ini.txt .

# The well data input of the demo (type 200, header and columns as set, read), then 9999.
run() {
  printf '\n100\n1000\n%s\n99\n99\n1000\n99\n9999\n' "$1" |
    timeout 60 "$bindir/torvanik_ps" > "$2" 2> "$2.err"
  st=$?
}
# The questions asked and the answers taken, in order (the file name aside).
answers() { grep -E '^ (Enter |New value =)' "$1" | grep -v '^ New value = [^ ]*/\|demowell'; }

run demowell.txt good.txt
expect_status "a file that reads" "$st" 0
expect_text "a file that reads" good.txt "Actually read   :  3000 lines"
expect_no_text "a file that reads" good.txt "cannot be read"

what="/proc/self/mem as the well data file"
run /proc/self/mem mem.txt
expect_status "$what" "$st" 1
cmp -s <(answers good.txt) <(answers mem.txt) ||
  fail "$what: not the questions and answers of the read that works: $(diff <(answers good.txt) <(answers mem.txt) | head -4)"
for routine in showfhead1 getftitle1 getfnamcol getfreal; do
  grep -A14 "subroutine   $routine " mem.txt | grep -qF " the file cannot be read: Input/output error" ||
    fail "$what: the frame of $routine does not name the input/output error"
done
expect_text "$what" mem.txt "==> THE DATA ARE INCOMPLETE:     0 records stored"
expect_text "$what" mem.txt "TERMINATED ON"
expect_no_text "$what" mem.txt "END OF FILE"
expect_no_text "$what" mem.txt "===> HIT RETURN"
expect_no_text "$what" mem.txt "Try again on same file"
expect_no_text "$what" mem.txt "Actually read"
expect_no_text "$what" mem.txt "the input has ended"
[ -s mem.txt.err ] && fail "$what: text on the standard error: $(head -3 mem.txt.err)"

# The same as a command file (5000, 5001): its frame names the error and asks nothing, the
# pending question goes to the keyboard, which quits; the run ends with exit status 1.
what="/proc/self/mem as the command file"
printf '\n5000\n5001\n/proc/self/mem\n999\n999\n' | timeout 60 "$bindir/torvanik_ps" > cmd.txt 2>&1
expect_status "$what" "$?" 1
expect_text "$what" cmd.txt "THE COMMAND FILE CANNOT BE READ: Input/output error"
expect_no_text "$what" cmd.txt "COMMAND FILE ENDED"
expect_no_text "$what" cmd.txt "===> HIT RETURN"
expect_text "$what" cmd.txt "Enter 999 to confirm quit"
expect_text "$what" cmd.txt "TERMINATED ON"
finish
