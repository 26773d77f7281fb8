#!/usr/bin/env bash
# One line read is bounded: a longer line of a command file is cut, with an error frame
# naming the file and the line; a defaults file with such a line is unusable, reported as
# a missing one is, with no frame that waits for an answer; devices are refused as files to
# read; FIFOs are read.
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

# long_defaults NAME PROGRAM FILE ANSWERS SHOWN SAVED: PROGRAM in a folder NAME of its own
# whose defaults file FILE has a first line 70000 characters long: unusable, it is reported
# as a missing one is, in a frame that waits for nothing, and the built-in set-up is shown
# (SHOWN); every answer is taken in step (a Return, 10, "Use default settings" and the
# set-up ANSWERS give, 20, the Return that closes the plot, 9999): exit status 0, no file
# named by an answer, and the set-up chosen is saved (the file then holds SAVED).
long_defaults() {
  local name=$1 prog=$2 ini=$3 shown=$5 saved=$6
  mkdir "$name" && { head -c 69999 /dev/zero | tr '\0' 3; printf '\n \n'; } > "$name/$ini"
  printf "$4" > "$name.in"
  (cd "$name" && exec timeout 60 "$bindir/$prog") < "$name.in" > "$name.txt" 2>&1
  expect_status "$name" $? 0
  all_answers_taken "$name"
  expect_text "$name" "$name.txt" "$shown"
  [ "$(cat "$name/$ini")" = "$saved" ] || fail "$name: $ini holds '$(head -c 80 "$name/$ini")'"
  local made
  made=$(cd "$name" && ls | grep -vxF -e "$ini" -e well.ps | tr '\n' ' ')
  [ -z "$made" ] || fail "$name: files named by an answer: $made"
}
long_defaults ps_long torvanik_ps nurex9_ini.txt '\n10\nn\n3\n\n20\n\n9999\n' \
  "Orientation and size = Portrait A4" "  3 'Landscape A4'
 "
expect_text ps_long ps_long/well.ps "translate 90 rotate"  # the landscape page chosen
# The default settings taken (no plot file named 20).
long_defaults ps_long_default torvanik_ps nurex9_ini.txt '\n10\n\n\n20\n\n9999\n' \
  "Orientation and size = Portrait A4" "  1 'Portrait A4'
 "
# torvanik_ps: the frame of a defaults file that cannot be read, with the line's reason,
# which asks nothing.
frame=$(grep -A4 '^ FAILED TO OPEN plot init FILE$' ps_long.txt | sed 's/ *$//' | tr '\n' '|')
[ "$frame" = " FAILED TO OPEN plot init FILE| File name = nurex9_ini.txt| for unit =   50| line 1 is longer than 65536 characters| @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@|" ] ||
  fail "ps_long: not the frame of a defaults file that cannot be read: '$frame'"
expect_whole_plot ps_long ps_long/well.ps
# torvanik_qz, in an X server of its own: no frame, as for a missing file (100% Landscape
# A4 chosen, antialiasing off, the window's title).
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
start_own_x > /dev/null || exit 1
long_defaults qz_long torvanik_qz kaden1_ini.txt '\n10\nn\n4\n0\n\n20\n\n9999\n' \
  "Page setup = Fit Portrait A4" " 4 0
 "
expect_text qz_long qz_long.txt "New value = QZ 100% A4L"  # the title of the set-up chosen
long_defaults qz_long_default torvanik_qz kaden1_ini.txt '\n10\n\n\n20\n\n9999\n' \
  "Page setup = Fit Portrait A4" " 1 1
 "
for name in qz_long qz_long_default; do
  if has_frame $name.txt; then fail "$name: a frame"; fi
done

# A defaults file that is a link to /dev/zero: not read, the plot opens as usual.
rm -f nurex9_ini.txt
ln -s /dev/zero nurex9_ini.txt
printf '\n10\n\n\n20\n\n9999\n' | timeout 60 "$bindir/torvanik_ps" > ini.txt 2>&1
expect_status "defaults file linked to /dev/zero" $? 0
expect_whole_plot "defaults file linked to /dev/zero" well.ps
finish
