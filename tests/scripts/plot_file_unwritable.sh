#!/usr/bin/env bash
# A plot file that cannot be written whole: an error frame names it, its closing claims no
# success, the dialogue goes on in step, and the run ends with exit status 1.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
printf " 1 'Portrait A4'\n \n" > nurex9_ini.txt

# A device that takes nothing. After the open: the frame's pause; then 20, its wait, 9999.
printf '\n10\n\n/dev/full\n\n20\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" > full.txt 2>&1
expect_status "plot file on /dev/full" $? 1
expect_text "plot file on /dev/full" full.txt "could not be written whole"
expect_text "plot file on /dev/full" full.txt "PostScript plot file /dev/full"
expect_text "plot file on /dev/full" full.txt "The PostScript plot file is closed, but it is incomplete"
[ "$(grep -c '^ The PostScript plot file is closed$' full.txt)" = 0 ] ||
  fail "plot file on /dev/full: its closing claims success"
expect_text "plot file on /dev/full" full.txt "New value =          9999"
expect_text "plot file on /dev/full" full.txt "TERMINATED ON"
[ "$(grep -c 'could not be written whole' full.txt)" = 1 ] ||
  fail "plot file on /dev/full: the failure is reported more than once"

# A full disk: no block may be written (the size limit, its signal ignored). The console
# goes through a pipe, which the limit does not touch.
printf '\n10\n\n\n\n20\n\n9999\n' |
  (trap '' XFSZ; ulimit -f 0; exec timeout 60 "$bindir/torvanik_ps") 2>&1 | cat > disk.txt
expect_status "full disk" "${PIPESTATUS[1]}" 1
expect_text "full disk" disk.txt "PostScript plot file well.ps"
expect_text "full disk" disk.txt "could not be written whole"
expect_text "full disk" disk.txt "The PostScript plot file is closed, but it is incomplete"
expect_text "full disk" disk.txt "TERMINATED ON"

# The same dialogue on a file that can be written: no frame, exit status 0.
rm -f well.ps
printf '\n10\n\n\n20\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" > good.txt 2>&1
expect_status "plot file written whole" $? 0
expect_no_text "plot file written whole" good.txt "could not be written whole"
expect_whole_plot "plot file written whole" well.ps
finish
