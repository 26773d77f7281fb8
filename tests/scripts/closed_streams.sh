#!/usr/bin/env bash
# Standard streams closed at start-up are opened on /dev/null: no file takes their place.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
printf " 1 'Portrait A4'\n \n" > nurex9_ini.txt

printf '\n10\n\n\n20\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" >&-
expect_status "standard output closed" $? 0
expect_whole_plot "standard output closed" well.ps
[ "$(head -c 2 well.ps)" = "%!" ] || fail "standard output closed: console text in well.ps"
expect_no_text "standard output closed" well.ps "main program"

rm -f well.ps
printf '\n10\n\n\n20\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" >&- 2>&-
expect_status "standard output and error closed" $? 0
expect_whole_plot "standard output and error closed" well.ps

# No keyboard at all: the first question meets the end of input.
timeout 60 "$bindir/torvanik_ps" <&- > console.txt 2>&1
expect_status "standard input closed" $? 1
expect_text "standard input closed" console.txt "the input has ended"
finish
