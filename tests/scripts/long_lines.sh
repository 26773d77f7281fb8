#!/usr/bin/env bash
# One line read is bounded: a longer line of a command file is cut, with an error frame
# naming the file and the line; devices are refused as files to read; FIFOs are read.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
printf " 1 'Portrait A4'\n \n" > nurex9_ini.txt

# A command file that is a FIFO, whose first line is 300000 characters long.
mkfifo cmd.fifo
{ head -c 300000 /dev/zero | tr '\0' x; printf '\n9999\n'; } > cmd.fifo &
# 5000, 5001, the name; then the pauses of the frames of the long line and of its
# unreadable answer.
printf '\n5000\n5001\ncmd.fifo\n\n\n' | timeout 60 "$bindir/torvanik_ps" > fifo.txt 2>&1
expect_status "long line in a FIFO command file" $? 0
expect_text "long line in a FIFO command file" fifo.txt "line 1 of file cmd.fifo"
expect_text "long line in a FIFO command file" fifo.txt "is longer than 65536 characters"
expect_text "long line in a FIFO command file" fifo.txt "New value =          9999"
wait

# A character device as command file: refused as a directory is (the warning's pause, no
# retry, the pause of the error frame, then on).
printf '\n5000\n5001\n/dev/zero\n\n0\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" > zero.txt 2>&1
expect_status "/dev/zero as command file" $? 0
expect_text "/dev/zero as command file" zero.txt "COULD NOT OPEN alternate standard input FILE"
expect_text "/dev/zero as command file" zero.txt "COULD NOT OPEN COMMAND FILE"

# A defaults file that is a link to /dev/zero: not read, the plot opens as usual.
rm -f nurex9_ini.txt
ln -s /dev/zero nurex9_ini.txt
printf '\n10\n\n\n20\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" > ini.txt 2>&1
expect_status "defaults file linked to /dev/zero" $? 0
expect_whole_plot "defaults file linked to /dev/zero" well.ps
finish
