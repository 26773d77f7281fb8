#!/usr/bin/env bash
# The masking of the transcripts hides what changes from run to run and nothing else: in
# the end banner the times and the end picture (one of the pictures that the clock
# chooses, whole), in a run-information block the date, the user and host line that
# follows it, and the system. Any other line, also one written inside the end banner or
# one that merely looks like a run-information line, stays as it is and so is compared.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
mask=$testsupport/mask.sh
rule=" @$(printf -- '-%.0s' $(seq 49))"
ats=" $(printf '@%.0s' $(seq 50))"
error=" ERROR: the plot file could not be written"

# check WHAT INPUT WANTED: mask.sh turns the file INPUT into exactly the file WANTED, read
# from the file and through a pipe.
check() {
  if ! bash "$mask" < "$2" > "$2.masked"; then
    fail "$1: mask.sh failed"
  elif ! cmp -s "$2.masked" "$3"; then
    fail "$1: masked text differs:"
    diff "$3" "$2.masked" | head -20
  fi
  if ! cat "$2" | bash "$mask" > "$2.piped"; then
    fail "$1, through a pipe: mask.sh failed"
  elif ! cmp -s "$2.piped" "$3"; then
    fail "$1, through a pipe: masked text differs:"
    diff "$3" "$2.piped" | head -20
  fi
}

# The pictures, one file each (the blank framing lines included).
awk '/^<picture [a-z0-9]+>$/ { f = substr($2, 1, length($2) - 1) ".pic"; next }
     f != "" { print > f }' "$testsupport/end_pictures.txt"
pictures=(*.pic)
[ "${#pictures[@]}" = 9 ] || fail "end_pictures.txt: ${#pictures[@]} pictures, expected 9"

# end_banner FILE: the end banner with the lines of FILE between its rule and its last row.
end_banner() {
  echo "$ats"
  echo " @ PROGRAM torvanik"
  echo " @ STARTED    ON: 2026-12-12 AT 20:23:23"
  echo " @ TERMINATED ON: 2026-12-12 AT 20:23:29"
  echo " @ ELAPSED TIME =       6.003 seconds"
  echo " @       modulo        35.791 mn"
  echo " @ CPU TIME     =       0.003 seconds"
  echo "$rule"
  cat "$1"
  echo "$ats"
}
# masked_banner FILE: the same, as the masking must leave it.
masked_banner() {
  echo "$ats"
  echo " @ PROGRAM torvanik"
  echo " @ STARTED    ON: <date> AT <time>"
  echo " @ TERMINATED ON: <date> AT <time>"
  echo " @ ELAPSED TIME = <elapsed>"
  echo " @       modulo        35.791 mn"
  echo " @ CPU TIME     = <cpu time>"
  echo "$rule"
  cat "$1"
  echo "$ats"
}

# Each end picture, whole, becomes one masked line.
echo " <end picture>" > masked.pic
for p in "${pictures[@]}"; do
  end_banner "$p" > "in.$p"
  masked_banner masked.pic > "want.$p"
  check "end picture ${p%.pic}" "in.$p" "want.$p"
done

# A real end banner (of whatever picture the clock chose) is masked the same way.
printf '\n9999\n' | timeout 60 "$bindir/torvanik_ps" > run.txt 2>&1
expect_status "run to mask" $? 0
bash "$mask" < run.txt | tail -n 8 > run.tail
masked_banner masked.pic | tail -n 8 > run.want
check "real end banner" run.tail run.want

# Anything else between the rule and the last row: nothing there is masked, the line is
# compared. Cases: NAME | how the lines are made from the picture (a sed program).
p=${pictures[0]}
cases=(
  "error line before the picture|1i\\$error"
  "error line after the picture|\$a\\$error"
  "error line inside the picture|3a\\$error"
  "error line instead of the picture|1,\$c\\$error"
  "a picture line altered|3s/.\$/x/"
  "a picture without its blank framing lines|1d;\$d"
  "a picture line missing|4d"
)
for c in "${cases[@]}"; do
  name=${c%%|*}
  sed "${c#*|}" "$p" > case.lines
  end_banner case.lines > case.in
  masked_banner case.lines > case.want
  check "$name" case.in case.want
done
# Two pictures, and a picture that the clock never chooses.
cat "${pictures[0]}" "${pictures[1]}" > two.lines
end_banner two.lines > two.in
masked_banner two.lines > two.want
check "two pictures" two.in two.want
printf 'picture sorryface\n' | timeout 60 "$bindir/torvanik_driver" > sorry.lines 2>&1
end_banner sorry.lines > sorry.in
masked_banner sorry.lines > sorry.want
check "a picture that is no end picture" sorry.in sorry.want
# A line between the CPU time and the rule: kept, and the picture after it is not masked.
{ end_banner "$p" | sed "/CPU TIME/a\\$error"; } > between.in
{ masked_banner "$p" | sed "/CPU TIME/a\\$error"; } > between.want
check "error line before the rule" between.in between.want

# Run information: the user and host line only right after the date line.
printf '%s\n' " Run on 2026-12-12 at 20:23:23" " By someone on somewhere" \
  " System : Linux 6.1.0 x86_64" " By the way, set on the left" > run_info.in
printf '%s\n' " Run on <date> at <time>" " By <user> on <host>" " System : <system>" \
  " By the way, set on the left" > run_info.want
check "run information" run_info.in run_info.want
printf '%s\n' " Run on 2026-12-12 at 20:23:23" " System : Linux 6.1.0 x86_64" > no_user.in
printf '%s\n' " Run on <date> at <time>" " System : <system>" > no_user.want
check "run information without user" no_user.in no_user.want
printf '%s\n' " Done" " By now on all files" > by_alone.in
check "a line like the user line elsewhere" by_alone.in by_alone.in

# The text's ending is kept: a last line without its newline, and an empty text.
printf ' first\n last' > open_end.in
check "last line without newline" open_end.in open_end.in
printf ' first\n last\0' > nul_end.in
check "last byte a NUL" nul_end.in nul_end.in
: > empty.in
check "empty text" empty.in empty.in
finish
