#!/usr/bin/env bash
# Types 110 and 210 read AzCmax from the file: an AzCmax that is unknown (not a finite
# number) is a reading of its own. On the synthetic wells of both types, row 101 (file line
# 103, an R+R row of an isotropic section: its DC test fails) with its AzCmax in each
# spelling, against the well as read and the well without that row (the runs of those
# wells, not numbers written here), Ztop 500, Zbot 600:
# - every test panel of 120: the count report of the well as read, but where the panel
#   reads AzCmax for that row (the RB test of type 210, through RBCmax: Cmax has no
#   bearing), whose report is that of the well without the row; the couples, DC,
#   threshold, saturation and bit-size tests, the global tests (which the DC test rejects)
#   and the categories decide on the row as before;
# - the AzCmax statistics of 400 leave the unknown AzCmax out and say so;
# - the full output (500), after the pages, writes every reading as read: the unknown
#   AzCmax as NaN, Infinity or -Infinity, the known ones folded as in the well as read.
# And a known AzCmax read with an unknown caliper (C1 of the same row) is kept as read by
# 400: its statistics are those of the well as read. So is one read with an unknown P1Az,
# while every panel of 120 leaves that row out (it has no place in the hole): their
# reports are those of the well without the row.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
cp "$root/examples/nurex9_ini.txt" .
line=103

# start NAME TYPE FILE PAGES: FILE read as TYPE, the pages of 120, 500, then 400 of 130,
# run in the background (side by side with others); its exit status in NAME/status.
start() {
  local name=$1 type=$2 file=$3 p first=1
  mkdir "$name"
  cp "$file" "$name/well.txt"
  cp nurex9_ini.txt "$name/"
  {
    printf '\n100\n100\n%s\n99\n1000\nwell.txt\n99\n99\n1000\n99\n' "$type"
    printf '110\n101\n500\n102\n600\n99\n120\n'
    for p in $4; do
      if [ $first = 1 ]; then printf '%s\n\n\n' "$p"; first=0; else printf '%s\n0\n' "$p"; fi
    done
    printf '500\n\n\n99\n130\n400\n0\n99\n20\n\n9999\n\n'
  } > "$name/answers.txt"
  at_most "$side_by_side"
  (cd "$name" && timeout 170 "$bindir/torvanik_ps" < answers.txt > console.txt 2>&1
   echo $? > status) &
}

# digest NAME: the run NAME ended well; NAME.sum holds one line per panel report (command,
# heading lines, tested and retained counts), NAME.400 the AzCmax statistics.
digest() {
  local name=$1
  expect_status "$name" "$(cat "$name/status")" 0
  expect_text "$name" "$name/console.txt" "TERMINATED ON"
  [ "$(grep -c 'HIT RETURN' "$name/console.txt")" = 1 ] || fail "$name: a frame waits for a Return"
  awk '
    /New value = +[0-9]+ *$/ && $NF + 0 >= 300 { cmd = $NF }
    { l2 = l1; l1 = p; p = $0 }
    /^ Number of   tested data =/ { h2 = l1; h1 = l2; t = $NF }
    /^ Number of retained data =/ { print cmd "\t" h1 "\t" h2 "\t" t "\t" $NF }
  ' "$name/console.txt" > "$name.sum"
  # The AzCmax statistics: from their title to the end of the circular ones.
  sed -n '/^ AzCmax statistics$/,/^ @@@@@/p' "$name/console.txt" | "$testsupport/mask.sh" |
    grep -v -e 'Unknown data left out' > "$name.400"
  grep -q 'Number of data' "$name.400" || fail "$name: no AzCmax statistics"
}

spellings="NaN Inf -Inf 1e39 -1e39"
# The wells of each type, its AzCmax column, its test pages; all runs started.
for type in 110 210; do
  src=$root/examples/synth$type.txt
  if [ $type = 110 ]; then
    col=5
    pages="322 324 326 332 334 350 351 355 356 357 358 359 361 365 366"
  else
    col=8
    pages="321 322 323 324 325 326 332 334 350 351 354 355 356 357 358 359 361 365 366"
  fi
  start "k$type" $type "$src" "$pages"
  awk -v r=$line 'NR != r' "$src" > "d$type.txt"
  start "d$type" $type "d$type.txt" "$pages"
  for s in $spellings; do
    name=u${type}_$s
    awk -v r=$line -v c=$col -v s="$s" 'NR == r { $c = s } 1' "$src" > "$name.txt"
    start "$name" $type "$name.txt" "$pages"
  done
  # A known AzCmax with an unknown caliper, then with an unknown P1Az.
  awk -v r=$line 'NR == r { $3 = "NaN" } 1' "$src" > "c$type.txt"
  start "c$type" $type "c$type.txt" "$pages"
  awk -v r=$line 'NR == r { $2 = "NaN" } 1' "$src" > "p$type.txt"
  start "p$type" $type "p$type.txt" "$pages"
done
wait

for type in 110 210; do
  col=$([ $type = 110 ] && echo 5 || echo 8)
  digest "k$type"
  digest "d$type"
  [ "$(wc -l < "k$type.sum")" -ge 30 ] || fail "$type: $(wc -l < "k$type.sum") panel reports"
  for s in $spellings; do
    name=u${type}_$s
    digest "$name"
    # Panel reports: those of the well as read, but the RB test panels (the row deleted).
    if ! awk -F'\t' -v name="$name" -v k="k$type.sum" -v d="d$type.sum" '
      { getline kl < k; getline dl < d
        want = $3 ~ /^ RB (Negative|Positive) test$/ ? dl : kl
        if ($0 != want) { print "FAIL: " name ": \"" $0 "\" where \"" want "\" was expected"; bad++ } }
      END { exit bad > 0 }' "$name.sum"; then
      failures=$((failures + 1))
    fi
    [ "$(wc -l < "$name.sum")" = "$(wc -l < "k$type.sum")" ] || fail "$name: another number of panels"
    # 400: the statistics of the well without the row, which it says it left out.
    cmp -s "$name.400" "d$type.400" ||
      fail "$name: the AzCmax statistics differ from the well's without the row: $(diff "d$type.400" "$name.400" | head -4)"
    [ "$(grep -c -E '^ Unknown data left out += +1$' "$name/console.txt")" = 3 ] ||
      fail "$name: 400 does not say it left one AzCmax out"
    # 500: the row as read, the other rows as the well as read leaves them.
    case $s in
      NaN) want=NaN ;;
      Inf | 1e39) want=Infinity ;;
      *) want=-Infinity ;;
    esac
    awk -F'\t' -v c=$col -v w="$want" '
      /^ +550\.0000\t/ { $c = sprintf("%" length($c) "s", w) } 1' OFS='\t' \
      "k$type/well.txt.all.out.txt" | "$testsupport/mask.sh" > want.out
    "$testsupport/mask.sh" < "$name/well.txt.all.out.txt" > got.out
    cmp -s want.out got.out ||
      fail "$name: the full output does not write the row as read: $(diff want.out got.out | head -4)"
  done
  # A known AzCmax with an unknown caliper, or with an unknown P1Az: 400 keeps it as read.
  for name in "c$type" "p$type"; do
    digest "$name"
    cmp -s "$name.400" "k$type.400" ||
      fail "$name: the AzCmax statistics differ from the well's as read: $(diff "k$type.400" "$name.400" | head -4)"
    expect_no_text "$name" "$name/console.txt" "Unknown data left out"
  done
  # The row with an unknown P1Az is on no panel of 120: the reports of the well without it.
  cmp -s "p$type.sum" "d$type.sum" ||
    fail "p$type: the panels differ from the well's without the row: $(diff "d$type.sum" "p$type.sum" | head -4)"
done
[ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"
finish
