#!/usr/bin/env bash
# A value of the well data that is not a finite number is unknown: it takes no side. On
# the demo well (answers as in the README: Ztop 1000, Zbot 1600, bit size 21.6), each
# spelling (NaN, -nan, Inf, -Inf, 1e39) in each column that a test or a page reads (Depth,
# P1Az, C1, C2, RB, DEVI, HAZI) of a gauge row (1050 m) and of the 1120 m breakout row,
# then in the Depth of the first and of the last row, and the pages 333, 335, 351 and 356
# of 120. Each outcome is compared with that of the same well with the row deleted (the
# run of that well, not numbers written here):
# - the exports of 333 and 335: the same rows, value for value, and the same count;
# - the depth window: the same first and last depths;
# - the count report of every panel of the four pages: the row-deleted well's counts,
#   with the tested count one more where the panel decided the row (kept or rejected it).
#   A row whose Depth or P1Az is unknown is decided by no panel (tested by nothing, in the
#   first and last rows as in the middle); an undetermined pair (C1 or C2) by the
#   categories only. Where no test of a panel reads the unknown value, the row keeps the
#   place its known values give it, which is that of the well as read with the value known
#   (DEVI and HAZI everywhere, RB on the gauge row and in the tests without RB); an
#   undetermined pair (C1 or C2) and an anisotropic section whose Cmax has no bearing (RB
#   of the breakout row) are WO. The breakout row is G+E: with its RB unknown the ASE
#   global test waits on RB and decides nothing, the ADE one rejects it on its couple.
# Every run takes its answers in step (no frame), and no page holds a NaN or an infinity.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
demo=$root/examples/demowell.txt
cp "$root/examples/nurex9_ini.txt" .
gauge=253     # file line of the gauge row at 1050 m
breakout=603  # file line of the breakout row at 1120 m
first=3
last=$(wc -l < "$demo")
names=(x Depth P1Az C1 C2 RB DEVI HAZI)

# answers FILE...: each file read in turn (the first one with the depth window and the bit
# size), its pages 333, 335, 351 and 356 (the plot opened by the first page of the run),
# then quit.
answers() {
  local f n=0
  printf '\n'
  for f in "$@"; do
    if [ $n = 0 ]; then
      printf '100\n1000\n%s\n99\n99\n1000\n99\n' "$f"
      printf '110\n101\n1000\n102\n1600\n103\n21.6\n99\n'
      printf '120\n333\n\n\n\n\n'
    else
      printf '100\n100\n200\n99\n1000\n%s\n99\n99\n1000\n99\n' "$f"
      printf '120\n333\n0\n\n\n'
    fi
    printf '335\n0\n\n\n351\n0\n356\n0\n99\n'
    n=$((n + 1))
  done
  printf '9999\n\n'
}

# run NAME FILE...: one run over the files; for each file F, F.sum holds the depth window
# (the depths of its first and last rows) and one line per panel report (its two heading
# lines, tested and retained counts), and F.rows the rows of its two exports with their
# counts of extracted rows.
run() {
  local name=$1 f x
  shift
  answers "$@" > "$name.answers"
  timeout 150 "$bindir/torvanik_ps" < "$name.answers" > "$name.console" 2>&1
  expect_status "$name" $? 0
  has_frame "$name.console" && fail "$name: a frame: $(grep -m1 -B3 -E '^ (\*{50}|/{50})$' "$name.console" | head -3)"
  expect_text "$name" "$name.console" "TERMINATED ON"
  if grep -qiE '(^|[^a-z])(nan|inf|infinity)([^a-z]|$)' log.ps; then
    fail "$name: a page holds a NaN or an infinity: $(grep -m1 -iE '(^|[^a-z])(nan|inf)([^a-z]|$)' log.ps)"
  fi
  rm -f log.ps
  awk '
    /^ New value = / && $4 ~ /^(u_[0-9]+|ref_[a-z0-9]+)\.txt$/ { if (out) close(out); out = $4 ".sum" }
    !out { next }
    /^ \|(Initial|  Final)\|/ { split($0, c, "|"); print "window\t" c[2] "\t" c[4] > out }
    { l2 = l1; l1 = p; p = $0 }
    /^ Number of   tested data =/ { h2 = l1; h1 = l2; t = $NF }
    /^ Number of retained data =/ { print "panel\t" h1 "\t" h2 "\t" t "\t" $NF > out }
  ' "$name.console"
  for f in "$@"; do
    for x in ase ade; do
      if [ -f "${f}_extr_$x.txt" ]; then
        grep -P '^ Number of extracted data|^ +-?[0-9].*\t' "${f}_extr_$x.txt"
      else
        echo "no $x export"
      fi
    done > "$f.rows"
  done
}

# The wells: the demo as read, and without its gauge, breakout, first and last rows.
cp "$demo" ref_all.txt
for r in $gauge $breakout $first $last; do sed "${r}d" "$demo" > "ref_del$r.txt"; done
run ref ref_all.txt ref_del$gauge.txt ref_del$breakout.txt ref_del$first.txt ref_del$last.txt

# The cases: one line each, "what<TAB>file<TAB>row<TAB>column".
k=0
for s in NaN -nan Inf -Inf 1e39; do
  files=()
  for r in $gauge $breakout $first $last; do
    for c in 1 2 3 4 5 6 7; do
      [ "$r" = "$first" ] || [ "$r" = "$last" ] && [ "$c" != 1 ] && continue
      k=$((k + 1))
      f=u_$k.txt
      awk -v r=$r -v c=$c -v s="$s" 'NR == r { $c = s } 1' "$demo" > "$f"
      files+=("$f")
      printf '%s in %s of line %s\t%s\t%s\t%s\n' "$s" "${names[$c]}" $r "$f" $r $c >> cases.txt
    done
  done
  run "s$s" "${files[@]}"
  rm -f "${files[@]}"
done

# Each case against the row-deleted well: its exports the same rows, its window the same
# depths, its panel counts those of the row-deleted well adjusted as the header says.
awk -F'\t' -v gauge=$gauge -v breakout=$breakout -v first=$first -v last=$last '
  function lines(file, arr,   n, l) {
    n = 0
    while ((getline l < file) > 0) arr[++n] = l
    close(file)
    return n
  }
  {
    what = $1; f = $2; r = $3; c = $4
    delete mine; delete del; delete all
    # Exports and windows.
    n1 = lines(f ".rows", mine); n2 = lines("ref_del" r ".txt.rows", del)
    same = n1 == n2
    for (i = 1; same && i <= n1; i++) same = mine[i] == del[i]
    if (!same) { print "FAIL: " what ": the exports differ from the row-deleted well\x27s"; bad++ }
    delete mine; delete del
    n1 = lines(f ".sum", mine); n2 = lines("ref_del" r ".txt.sum", del); n3 = lines("ref_all.txt.sum", all)
    if (n1 != n2 || n2 != n3) { print "FAIL: " what ": " n1 " report lines, " n2 " in the row-deleted well"; bad++; next }
    keep = "none"; wo = 0
    if (c == 3 || c == 4) wo = 1
    if (c == 5) { if (r == breakout) { keep = "rbfree"; wo = 1 } else keep = "all" }
    if (c == 6 || c == 7) keep = "all"
    for (i = 1; i <= n1; i++) {
      split(del[i], d, "\t"); split(all[i], a, "\t")
      want = del[i]
      if (d[1] == "panel") {
        # Panels whose tests do not read RB: the partial tests, the DC and couple panels,
        # the saturation panels and the categories of isotropic rows.
        rbfree = d[3] !~ /global test|RB|Top Hole/
        m = d[5]
        if (keep == "all" || (keep == "rbfree" && rbfree)) m = a[5]
        if (wo && d[2] ~ /^ WO/) m = d[5] + 1
        # Whether the panel decided the row: 1 where it kept or rejected it.
        category = d[3] ~ /Isotropic|Anisotropic/
        decided = c >= 6 || (c == 5 && !(r == breakout && d[3] ~ /^ ASE global test/)) ||
          ((c == 3 || c == 4) && category)
        want = d[1] "\t" d[2] "\t" d[3] "\t" d[4] + decided "\t" m
      }
      if (mine[i] != want) {
        print "FAIL: " what ": \"" mine[i] "\" where the row-deleted well gives \"" want "\""
        bad++
        break
      }
    }
  }
  END { exit bad > 0 }' cases.txt || failures=$((failures + 1))
finish
