#!/usr/bin/env bash
# A named pipe (mkfifo) in place of a defaults file, nurex9_ini.txt of torvanik_ps or
# kaden1_ini.txt of torvanik_qz: the run never waits on it. Its reading at the plot opening
# is refused at once, in the frame of a defaults file that cannot be read, which names it
# and says what it is ("is a named pipe, not a text file to read"), and the built-in set-up
# is shown; the new set-up chosen is not saved into it ("is a named pipe, not a text file
# to write", then "Could not update or create"); the pipe is left a pipe, and the run ends
# as the answers ask, exit status 0. torvanik_ps asks whether to resume after the refusal
# to save, as for any defaults file that cannot be opened for a reason of the user's: the
# answers of a run with a regular file, which that question takes out of step, still end
# the run at once; with the answers of the question and its Return, every answer is taken
# in step and the plot is whole. torvanik_qz's frames ask nothing. A device (/dev/null) in
# its place is not read (torvanik_ps says so, torvanik_qz takes it as a missing file) and is
# written as it is. The README's quotes of these cases are printed by the runs. Another
# program that waits on the pipe meanwhile, to write into it or to read from it, goes on
# waiting (neither refusal opens the pipe), and its bytes go through whole afterwards.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
readme=$(cd "$(dirname "$0")/../.." && pwd)/README.md
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# run NAME PROGRAM FILE ANSWERS [PEER]: PROGRAM in a folder NAME of its own whose defaults
# file FILE is a named pipe, fed ANSWERS (printf's format); a run that waits is killed after
# 20 s. Checks that it ended by itself, 0, with both refusals, the pipe left. With PEER
# (writer, reader), another program waits on the pipe meanwhile, to write a defaults file
# into it or to read from it: neither refusal lets it go, and its bytes go through whole
# once the test opens the other end.
run() {
  local name=$1 prog=$2 ini=$3 read write
  mkdir "$name" && mkfifo "$name/$ini"
  printf "$4" > "$name.in"
  [ -z "${5:-}" ] || waiting_peer "$5" "$name/$ini" "$ini.$prog"
  (cd "$name" && exec timeout 20 "$bindir/$prog") < "$name.in" > "$name.txt" 2>&1
  st=$?
  [ -z "${5:-}" ] || peer_kept "$name"
  [ "$st" != 124 ] || fail "$name: the run waited on the named pipe"
  expect_status "$name" "$st" 0
  [ -p "$name/$ini" ] || fail "$name: $ini is no longer a named pipe"
  read=$(grep -A3 '^ FAILED TO OPEN plot init FILE$' "$name.txt" | head -4 | sed 's/ *$//' | tr '\n' '|')
  [ "$read" = " FAILED TO OPEN plot init FILE| File name = $ini| for unit =   50| is a named pipe, not a text file to read|" ] ||
    fail "$name: not the frame of a defaults file that cannot be read: '$read'"
  write=$(grep -B1 -A3 '^ is a named pipe, not a text file to write$' "$name.txt" | sed 's/ *$//' | tr '\n' '|')
  expect_text "$name" "$name.txt" "Could not update or create $ini"
  case $prog in
    torvanik_ps) want=" for unit =   50| is a named pipe, not a text file to write| RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED|" ;;
    *) want=" Plot defaults file $ini| is a named pipe, not a text file to write| ==> THE FILE IS NOT WRITTEN|" ;;
  esac
  [[ "$write" == "$want"* ]] || fail "$name: not the frame of a defaults file that cannot be saved: '$write'"
  expect_text "$name" "$name.txt" "TERMINATED ON"
}
# device NAME PROGRAM FILE ANSWERS: PROGRAM in a folder NAME of its own whose defaults file
# FILE is a link to /dev/null, fed ANSWERS: the run ends 0, in step, the device written as
# it is.
device() {
  mkdir "$1" && ln -s /dev/null "$1/$3"
  printf "$4" > "$1.in"
  (cd "$1" && exec timeout 20 "$bindir/$2") < "$1.in" > "$1.txt" 2>&1
  expect_status "$1" $? 0
  all_answers_taken "$1"
  expect_text "$1" "$1.txt" "$3 updated or created"
  [ -c "$1/$3" ] || fail "$1: /dev/null is no longer a device"
}

# The defaults files that a program waiting on the pipe writes into it, or is given.
cp "$examples/nurex9_ini.txt" nurex9_ini.txt.torvanik_ps
printf ' 4 1\n \n' > kaden1_ini.txt.torvanik_qz

# The banner's Return, 10, "Use default settings" no, Portrait A4, the plot file's name,
# 20, the Return that closes the plot, 9999; a reader waits on the pipe.
run ps_answers_of_a_file torvanik_ps nurex9_ini.txt '\n10\nn\n1\n\n20\n\n9999\n' reader
# The same with the RESUME and the Return of the frame that refuses the saving; a writer
# waits on the pipe.
run ps_in_step torvanik_ps nurex9_ini.txt '\n10\nn\n1\n\n\n\n20\n\n9999\n' writer
all_answers_taken ps_in_step
expect_whole_plot ps_in_step ps_in_step/well.ps
expect_text ps_in_step ps_in_step.txt "Orientation and size = Portrait A4"

# A device, /dev/null, in place of the defaults file: not read ("is a device"), written as
# it is, as before.
device ps_device torvanik_ps nurex9_ini.txt '\n10\nn\n1\n\n20\n\n9999\n'
expect_text ps_device ps_device.txt "is a device, not a text file to read"
# Every text that the README quotes of a defaults file that is a named pipe, or a device,
# is printed by these runs of torvanik_ps.
quotes=$(awk '$0 == "## Defaults files" { on = 1; next } on && /^#/ { exit }
  on && /^A defaults file that is a named pipe/ { p = 1 } p && /^$/ { exit } p' "$readme" |
  tr '\n' ' ' | grep -oE '"[^"]+"' | tr -d '"')
[ "$(wc -l <<< "$quotes")" -ge 4 ] || fail "no frame quoted for a named pipe under 'Defaults files' in README.md"
while IFS= read -r t; do
  cat ps_in_step.txt ps_device.txt | grep -qF -- "$t" || fail "the README quotes '$t', which no run prints"
done <<< "$quotes"

start_own_x > /dev/null || exit 1
# The banner's Return, 10, no, Fit Portrait A4, aliasing as it is, the window's title, 20,
# the Return that closes the plot, 9999; a writer waits on the pipe, then a reader.
run qz_in_step torvanik_qz kaden1_ini.txt '\n10\nn\n1\n\n\n20\n\n9999\n' writer
all_answers_taken qz_in_step
expect_text qz_in_step qz_in_step.txt "Starting QZ context"
expect_text qz_in_step qz_in_step.txt "Page setup = Fit Portrait A4"
run qz_reader torvanik_qz kaden1_ini.txt '\n10\nn\n1\n\n\n20\n\n9999\n' reader
all_answers_taken qz_reader
# /dev/null: no frame at its reading, as for a missing file, and written as it is.
device qz_device torvanik_qz kaden1_ini.txt '\n10\nn\n1\n\n\n20\n\n9999\n'
expect_no_text qz_device qz_device.txt "FAILED TO OPEN"
finish
