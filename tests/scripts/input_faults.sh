#!/usr/bin/env bash
# Input that is not what it seems is read right or refused, never half read:
#  - a data file that cannot be read twice (a pipe, a FIFO) is refused at its opening and
#    the name is asked again; no rewind is claimed; a FIFO is never opened (a program
#    waiting to write into it goes on waiting);
#  - a file name with a NUL byte opens nothing (never the name cut at the NUL);
#  - a standard input that cannot be read ends the run with the cause;
#  - an answer line with no end ends the run by itself.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
cp "$examples/demowell.txt" "$examples/nurex9_ini.txt" .
sum=$(md5sum < demowell.txt)
prog=$bindir/torvanik_ps
refusal="is not a regular file: it cannot be read twice"
nul="the name holds a NUL byte: no file has that name"

# The console after the name given at the last opening of the data file, times masked.
from_last_opening() {
  "$testsupport/mask.sh" < "$1" | tac | sed '/ OPENING Depth/q' | tac | sed '1,/ New value = /d'
}

# ---------------------------------------------------------------- data file read twice
# Main menu 100 on the disk file: the run to compare with.
read_well='99\n99\n1000\n99\n9999\n'
printf "\n100\n1000\ndemowell.txt\n$read_well" | timeout 60 "$prog" > disk.txt 2>&1
expect_status "data file on disk" $? 0
expect_text "data file on disk" disk.txt "Actually read   :  3000 lines"

# A pipe, as a user gives a decompressed file: refused with the reason, the pause of the
# warning, then the same file on disk.
printf "\n100\n1000\n/dev/fd/3\n\ndemowell.txt\n$read_well" |
  timeout 60 "$prog" 3< <(cat demowell.txt) > pipe.txt 2>&1
expect_status "data file on a pipe" $? 0
expect_text "data file on a pipe" pipe.txt "File name = /dev/fd/3"
expect_text "data file on a pipe" pipe.txt "$refusal"
expect_no_text "data file on a pipe" pipe.txt "FILE 3 IS REWOUND"
cmp -s <(from_last_opening disk.txt) <(from_last_opening pipe.txt) ||
  fail "data file on a pipe: after the refusal the file on disk is not read as alone"

# A FIFO that no program writes: refused at once (its opening would wait for a writer).
mkfifo well.fifo
printf "\n100\n1000\nwell.fifo\n\ndemowell.txt\n$read_well" | timeout 20 "$prog" > fifo.txt 2>&1
expect_status "data file on a FIFO" $? 0
expect_text "data file on a FIFO" fifo.txt "$refusal"
expect_text "data file on a FIFO" fifo.txt "Actually read   :  3000 lines"
# The same FIFO while another program waits to write the well into it: it is refused
# without being opened, so that the writer goes on waiting and a later reader takes all of
# the well from it.
waiting_peer writer well.fifo demowell.txt
printf "\n100\n1000\nwell.fifo\n\ndemowell.txt\n$read_well" | timeout 20 "$prog" > fifowriter.txt 2>&1
expect_status "data file on a FIFO with a writer" $? 0
expect_text "data file on a FIFO with a writer" fifowriter.txt "$refusal"
peer_kept "data file on a FIFO with a writer"
rm -f well.fifo.got

# ---------------------------------------------------------------- NUL in file names
# The plot: the name before the NUL is the data file, which stays as it was; the retry
# question answered no, then the run goes on without a plot.
printf '\n10\n\ndemowell.txt\0.ps\n\n0\n\n9999\n' | timeout 60 "$prog" > nulplot.txt 2>&1
expect_text "NUL in the plot name" nulplot.txt "COULD NOT OPEN PostScript plot FILE"
expect_text "NUL in the plot name" nulplot.txt "$nul"
[ "$(md5sum < demowell.txt)" = "$sum" ] || fail "NUL in the plot name: demowell.txt was written"
# The data file: never demowell.txt; the name is asked again.
printf "\n100\n1000\ndemowell.txt\0x\n\ndemowell.txt\n$read_well" |
  timeout 60 "$prog" > nuldata.txt 2>&1
expect_status "NUL in the data file name" $? 0
expect_text "NUL in the data file name" nuldata.txt "$nul"
[ "$(grep -c 'Actually read   :  3000 lines' nuldata.txt)" = 1 ] ||
  fail "NUL in the data file name: the file was not read once"
cmp -s <(from_last_opening disk.txt) <(from_last_opening nuldata.txt) ||
  fail "NUL in the data file name: the file given next is not read as alone"
# A command file: refused as a missing one is.
printf '5000\n' > cmd.txt
printf '\n5000\n5001\ncmd.txt\0x\n\n0\n\n9999\n' | timeout 60 "$prog" > nulcmd.txt 2>&1
expect_status "NUL in the command file name" $? 0
expect_text "NUL in the command file name" nulcmd.txt "$nul"
expect_text "NUL in the command file name" nulcmd.txt "COULD NOT OPEN COMMAND FILE"
ls > files.txt
[ "$(sort files.txt | tr '\n' ' ')" = "cmd.txt demowell.txt disk.txt fifo.txt fifowriter.txt files.txt nulcmd.txt nuldata.txt nulplot.txt nurex9_ini.txt pipe.txt well.fifo " ] ||
  fail "NUL in file names: files made: $(tr '\n' ' ' < files.txt)"

# ---------------------------------------------------------------- standard input
timeout 20 "$prog" < . > folder.txt 2>&1
expect_status "a folder as standard input" $? 1
expect_text "a folder as standard input" folder.txt "standard input cannot be read: Is a directory"
expect_no_text "a folder as standard input" folder.txt "the input has ended"
expect_text "a folder as standard input" folder.txt "TERMINATED ON"

: > wo.txt
timeout 20 "$prog" 0> wo.txt > writeonly.txt 2>&1
expect_status "a write-only standard input" $? 1
expect_text "a write-only standard input" writeonly.txt "standard input cannot be read: Bad file descriptor"
# A write-only pipe: nothing would ever come to read.
timeout 20 "$prog" 0> >(cat > /dev/null) > wopipe.txt 2>&1
expect_status "a write-only pipe as standard input" $? 1
expect_text "a write-only pipe as standard input" wopipe.txt "standard input cannot be read: Bad file descriptor"

# ---------------------------------------------------------------- endless lines
# No line end at all: the run ends by itself once the bound is passed.
timeout 20 "$prog" < /dev/zero > zero.txt 2>&1
expect_status "/dev/zero as standard input" $? 1
expect_text "/dev/zero as standard input" zero.txt "line 1 of the standard input"
expect_text "/dev/zero as standard input" zero.txt "is longer than 1048576 characters: it is no answer"
expect_text "/dev/zero as standard input" zero.txt "TERMINATED ON"
# The same through a command file fed for ever; with a plot open, which is completed.
mkfifo cmd.fifo
cat /dev/zero > cmd.fifo 2> /dev/null &
printf '\n10\n\n\n5000\n5001\ncmd.fifo\n' | timeout 20 "$prog" > endless.txt 2>&1
expect_status "an endless command file line" $? 1
expect_text "an endless command file line" endless.txt "line 1 of file cmd.fifo"
expect_text "an endless command file line" endless.txt "is longer than 1048576 characters: it is no answer"
expect_whole_plot "an endless command file line" well.ps
wait
finish
