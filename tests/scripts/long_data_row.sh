#!/usr/bin/env bash
# A row of a well data file longer than the line bound (65536 characters), whose AzCmax the
# bound cuts after its first digit: the well read as type 110, then the AzCmax statistics
# (400). The AzCmax cut (80.50 of row 101, kept as "8") is unknown: the run is that of the
# same well with that AzCmax written NaN, but for the frame of the long line, which says
# from which character the values are unknown and waits for its Return. A row whose text
# fills the bound, its CR LF past it, is whole: no frame, the run that of its LF copy.
root=$(cd "$(dirname "$0")/../.." && pwd)
testsupport=$root/tests/support
. "$(dirname "$0")/lib.sh"
line=103  # row 101
src=$root/examples/synth110.txt

# run NAME FILE [RETURN]: FILE read as type 110 in a folder NAME of its own (RETURN: the
# line that answers the frame's pause, after the read), Ztop 500, Zbot 600, then 400.
run() {
  mkdir "$1"
  cp "$2" "$1/well.txt"
  cp "$root/examples/nurex9_ini.txt" "$1/"
  printf '\n100\n100\n110\n99\n1000\nwell.txt\n99\n99\n1000\n%b99\n110\n101\n500\n102\n600\n99\n130\n400\n0\n99\n9999\n' \
    "${3:-}" > "$1/answers.txt"
  (cd "$1" && timeout 60 "$bindir/torvanik_ps" < answers.txt > console.txt 2>&1)
  echo $? > "$1/status"
}

# The row: its first four fields, blanks up to character 65535, AzCmax from 65536 on.
awk -v r=$line 'NR == r { printf "%-65535s%s\n", $1 " " $2 " " $3 " " $4, $5; next } 1' \
  "$src" > long.txt
[ "$(sed -n "${line}p" long.txt | cut -c65536-)" = "80.50" ] || fail "the long row is not as meant"
awk -v r=$line 'NR == r { $5 = "NaN" } 1' "$src" > nan.txt
run long long.txt '\n' &
run nan nan.txt
wait
expect_status long "$(cat long/status)" 0
expect_status nan "$(cat nan/status)" 0
expect_text long long/console.txt " line $line of file well.txt"
expect_text long long/console.txt " ==> THE VALUES FROM CHARACTER 65536 ON ARE UNKNOWN"
# The console without the frame of the long line: its 15 lines, from its head (three lines
# above the routine's name) to its closing line.
[ "$(grep -c 'subroutine   rline' long/console.txt)" = 1 ] || fail "not one frame of a long line"
at=$(grep -n -m 1 'subroutine   rline' long/console.txt | cut -d: -f1)
"$testsupport/mask.sh" < nan/console.txt > nan.txt.masked
awk -v n="${at:-0}" 'NR < n - 3 || NR > n + 11' long/console.txt |
  "$testsupport/mask.sh" > long.txt.masked
diff nan.txt.masked long.txt.masked > diff.txt ||
  fail "the run with the long row differs from the one with AzCmax NaN: $(head -8 diff.txt)"
grep -q 'Unknown data left out *= *1$' nan.txt.masked || fail "400 left no AzCmax out"

# A row whose text fills the bound (65536 characters, its AzCmax at the end), in a copy of
# the file with CR LF endings: the line is whole, with no frame; the run (read as type 110,
# then the full output of 120, 500) gives the same console and the same full output as the
# LF copy.
awk 'NR == 12 { printf "%-65532s%s\n", "504.5 153.5 27.0 25.0", "77.5"; next } 1' "$src" > lf.txt
sed 's/$/\r/' lf.txt > crlf.txt
[ "$(sed -n 12p crlf.txt | wc -c)" = 65538 ] || fail "the CR LF row is not as meant"
for copy in lf crlf; do
  mkdir "fill_$copy"
  cp "$copy.txt" "fill_$copy/well.txt"
  cp "$root/examples/nurex9_ini.txt" "fill_$copy/"
  printf '\n100\n100\n110\n99\n1000\nwell.txt\n99\n99\n1000\n\n99\n120\n500\n\n\n99\n9999\n' |
    (cd "fill_$copy" && timeout 60 "$bindir/torvanik_ps" > console.txt 2>&1)
  expect_status "fill_$copy" $? 0
  "$testsupport/mask.sh" < "fill_$copy/console.txt" > "fill_$copy.masked"
done
if has_frame fill_crlf/console.txt; then fail "the CR LF row of the bound: a frame"; fi
diff fill_lf.masked fill_crlf.masked > fill.diff ||
  fail "the CR LF copy's console differs from the LF copy's: $(head -8 fill.diff)"
[ -s fill_lf/well.txt.all.out.txt ] || fail "no full output of the LF copy"
# The same but for the time of the run (its head).
for copy in lf crlf; do "$testsupport/mask.sh" < "fill_$copy/well.txt.all.out.txt" > "out_$copy"; done
cmp -s out_lf out_crlf || fail "the CR LF copy's full output differs from the LF copy's"
finish
