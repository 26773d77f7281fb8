#!/usr/bin/env bash
# The README's statistics of AzCmax (400), checked as a reader runs them:
# 1. The statistics of the breakout candidates alone: the README's answers read the demo's
#    ASE export back (the demo command file run as it stands) and take every line, without
#    a frame; 400 then gives what an independent computation on the export's AzCmax gives
#    (the number of rows, the mean of the folded angles, the mean axis and module with
#    K = 2), and the numbers the README quotes. The README's checks of the export (its count
#    line, its title and name lines) print what it says. On an export with no candidate the
#    same answers meet what the README says: no row read, the three frames of 400 that wait.
#    The exports of two windows joined by the README's line and read by the same answers:
#    the counts of the page and of 400 are the sums of the exports'.
#    The headers of the writer's menu (21 to 23) and its layouts (11, 12): the README's
#    table of title and names lines, its command that finds them, and its answers for each.
#    What 400 does not do: no test of significance; the figures that the README names for
#    one are those of its blocks with K = 1 and K = 2, and its reading of the Rayleigh Z
#    holds against the exact p-values, drawn.
# 2. Calipers X and Y (C1, C2 and the azimuth curves): the other caliper as C1 turns the mean
#    axis of 400 by 90 degrees and keeps its module and the couples of 355, on the demo's
#    breakout; on the micro-imager log, where the real logs are at hand, the figures the
#    README gives.
# 3. The rules on unknown values (Numbers in the data): 400 on a window with one known
#    AzCmax waits in its frame, as on the window without the unknown row; on a well with no
#    known Depth its frames say so and ask nothing.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/readme_text.sh"
pages() { grep -c '^%%Page:' "$1"; }
# value CONSOLE LABEL: the values of the report lines with that label, one a line.
value() { grep -F -- " $2" "$1" | awk -F= '{ gsub(/ /, "", $NF); print $NF }'; }
# near A B TOL: |A - B| <= TOL.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(a != "" && b != "" && d <= t && -d <= t) }'; }

# 1. The candidates alone.
secname="### The statistics of the breakout candidates alone"
sec=$(section "$secname")
secflat=$(flat <<< "$sec")
block "$secname" 1 > cand.in
count=$(said "$sec" ' Number of extracted data =')
countline=$(said "$sec" "grep 'Number of extracted data'")
headline=$(said "$sec" 'grep -n "\^ ')
am1=$(grep -oE 'K = 2 \(`-?[0-9.]+` on the demo' <<< "$secflat" | tokens)
if [ ! -s cand.in ] || [ -z "$count" ] || [ -z "$countline" ] || [ -z "$headline" ] || [ -z "$am1" ]; then
  fail "no answers, count, checks of the export or Am1 of the demo under '$secname' in README.md"
  finish
fi
# The README's checks name the export FILE_extr_ase.txt, FILE the data file's name.
countline=${countline//FILE_extr_ase/demowell.txt_extr_ase}
headline=${headline//FILE_extr_ase/demowell.txt_extr_ase}
export=$(grep -m1 '_extr_ase\.txt$' cand.in)
[ "$export" = demowell.txt_extr_ase.txt ] || fail "the README's answers read '$export', not the demo's ASE export"
mkdir demo && cp "$root/examples/"{demowell.txt,demo_bo.txt,demo_pow.txt,nurex9_ini.txt} demo/
(cd demo && timeout 60 "$bindir/torvanik_ps" < "$root/examples/demo.cmd" > console.txt 2>&1) ||
  fail "the demo command file failed"
cp demo/demowell.txt_extr_ase.txt demo/nurex9_ini.txt .
got=$(bash -c "$countline" | tr -s ' ')
[ "$got" = "$count" ] || fail "the README's count line prints '$got', the README says '$count'"
heads=$(bash -c "$headline" | cut -d: -f1 | tr '\n' ' ')
read -r h1 h2 < <(grep -oE '\(`[0-9]+:` and `[0-9]+:`\)' <<< "$secflat" | grep -oE '[0-9]+' | tr '\n' ' ')
[ -n "$h2" ] && [ "$heads" = "$h1 $h2 " ] ||
  fail "the README's header line prints the lines '$heads', the README says '$h1' and '$h2'"
timeout 60 "$bindir/torvanik_ps" < cand.in > cand.out 2>&1
take "the candidates alone" cand.in cand.out $?
expect_whole_plot "the candidates alone" candidates.ps
[ "$(pages candidates.ps)" = 1 ] || fail "the candidates alone: candidates.ps holds $(pages candidates.ps) pages"
expect_text "the candidates alone" candidates.ps "Command = 210"
# The export's AzCmax (file column 8, after its header of h2 lines), folded into 0..180 (the
# AzCmax origin 0): the number, the mean, and with each angle doubled the mean direction
# halved (Am1) and the length of the mean vector (R).
read -r n avg axis module < <(awk -v h="$h2" 'NR > h { a = $8 % 180; if (a < 0) a += 180; n++; s += a
    r = a * 3.14159265358979 / 90; c2 += cos(r); s2 += sin(r) }
  END { printf "%d %.6f %.6f %.8f\n", n, s / n, atan2(s2, c2) * 90 / 3.14159265358979, sqrt(c2 * c2 + s2 * s2) / n }' \
  demowell.txt_extr_ase.txt)
[ "$n" = "$(awk '{ print $NF }' <<< "$count")" ] || fail "the export holds $n rows, its count line says '$count'"
expect_text "the candidates alone" cand.out "Number of read data = $(printf '%7d' "$n")"
[ "$(value cand.out 'Number of data                =' | sort -u)" = "$n" ] ||
  fail "the candidates alone: 400 counts '$(value cand.out 'Number of data                =' | tr '\n' ' ')', the export holds $n rows"
expect_no_text "the candidates alone" cand.out "Unknown data"
near "$(value cand.out 'Average                       =')" "$avg" 0.001 ||
  fail "the candidates alone: 400's average $(value cand.out 'Average ') where the export's AzCmax give $avg"
near "$(value cand.out 'Mean angle (Am1) (degrees)    =')" "$axis" 0.001 ||
  fail "the candidates alone: 400's Am1 $(value cand.out 'Mean angle (Am1) (degrees)') where the export's AzCmax give $axis"
near "$(value cand.out 'Mean module (R)               =' | tail -1)" "$module" 0.00001 ||
  fail "the candidates alone: 400's R $(value cand.out 'Mean module (R)' | tail -1) where the export's AzCmax give $module"
[ "$(value cand.out 'Mean angle (Am1) (degrees)    =')" = "$am1" ] ||
  fail "the candidates alone: 400's Am1 is $(value cand.out 'Mean angle (Am1) (degrees)'), the README says $am1"

# The candidates of several windows in one page: the README's two windows of the demo well,
# exported in one run (the second under the name that the README's join line gives it),
# joined by that line and read by the README's answers (the join's name on line 7, and the
# listing of 33): every line taken, the counts the sums of the exports' (the rows read,
# 400's and every histogram's "Number of data"), and the mean axis that of the demo's one
# export. Joined the other way round (its depths out of order, as those of two passes), the
# same counts and axis.
joinline=$(said "$sec" "awk -v h=")
read -r jfirst jsecond jname < <(sed -E "s/^.*' ([^ ]+) ([^ ]+) > ([^ ]+)$/\1 \2 \3/" <<< "$joinline")
read -r w1a w1b w2a w2b c1 c2 < <(grep -oE 'the ASE exports of [0-9.]+ to [0-9.]+ m and of [0-9.]+ to [0-9.]+ m \([0-9]+ and [0-9]+ rows' <<< "$secflat" |
  grep -oE '[0-9.]+' | tr '\n' ' ')
if [ -z "$jname" ] || [ -z "$c2" ] || [ "$jfirst" != demowell.txt_extr_ase.txt ]; then
  fail "no join of the exports of two windows of the demo well under '$secname' in README.md"
else
  mkdir join && cp "$root/examples/demowell.txt" nurex9_ini.txt join/
  printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n%s\n102\n%s\n103\n21.6\n99\n120\n333\nn\n3\nx.ps\n\n\n50\n101\n%s\n102\n%s\n99\n333\n0\n%s\n\n99\n20\n\n999\n999\n' \
    "$w1a" "$w1b" "$w2a" "$w2b" "$jsecond" > join/export.in
  (cd join && timeout 60 "$bindir/torvanik_ps" < export.in > export.out 2>&1)
  take "the join: the exports" join/export.in join/export.out $?
  got=$(cd join && grep -h 'Number of extracted data' "$jfirst" "$jsecond" | awk '{ printf "%s ", $NF }')
  [ "$got" = "$c1 $c2 " ] || fail "the join: the exports of the two windows hold '$got' rows, the README says $c1 and $c2"
  (cd join && bash -c "$joinline") || fail "the join: the README's line failed"
  reversed=${joinline/ $jfirst $jsecond / $jsecond $jfirst }
  (cd join && bash -c "${reversed/> $jname/> reversed_$jname}") || fail "the join: the README's line, the exports the other way round, failed"
  for j in "$jname" "reversed_$jname"; do
    awk -v j="$j" 'NR == 7 { $0 = j } { print } $0 == "51" { getline; print; print "33"; print "y" }' cand.in > "join/$j.in"
    (cd join && timeout 60 "$bindir/torvanik_ps" < "$j.in" > "$j.out" 2>&1)
    take "the join $j" "join/$j.in" "join/$j.out" $?
    sum=$((c1 + c2))
    expect_text "the join $j" "join/$j.out" "Number of read data = $(printf '%7d' "$sum")"
    counts=$(awk '/^ Number of data +=/ { print $NF }' "join/$j.out" | sort -u | flat)
    [ "$counts" = "$sum " ] || fail "the join $j: 400 and the histograms count '$counts', not the $c1 and $c2 rows of the exports"
    [ "$(grep -c '^ X axis label' "join/$j.out")" -ge 6 ] || fail "the join $j: no listing of the histograms of page 210"
    near "$(value "join/$j.out" 'Mean angle (Am1) (degrees)    =')" "$am1" 0.0001 ||
      fail "the join $j: 400's Am1 is $(value "join/$j.out" 'Mean angle (Am1) (degrees)'), the demo's export gives $am1"
  done
fi

# What 400 does not do (What the system does not do): it prints no test of significance,
# and the figures that the README names for one stand in its blocks with K = 1 and K = 2,
# R of K = 2 being the length of the mean vector of the doubled angles computed above.
nosig=$(section "## What the system does not do" | awk '/^- 400 tests no significance/ { on = 1; print; next }
  on && /^- / { exit } on' | flat)
mapfile -t figures < <(grep -oE '"[^"]+"' <<< "$nosig" | tr -d '"')
[ "${#figures[@]}" = 3 ] || fail "not three figures of 400 named under 'What the system does not do' in README.md: ${figures[*]}"
for k in 1 2; do
  blockk=$(awk -v k="$k" '$0 ~ /^ K +=/ { on = $NF == k } on && /^ -+$/ && ++d == 3 { exit } on' cand.out)
  for f in "${figures[@]}"; do
    [ "$k" = 1 ] && [ "${f#1- }" != "$f" ] && continue  # the K = 1 block has no intermediate results
    grep -qF -- " $f" <<< "$blockk" || fail "400's block with K = $k prints no '$f'"
  done
done
! grep -qiE 'rayleigh|signific|p-value|confidence' cand.out || fail "400 prints a test of significance, which the README says it does not"
grep -qF 'The Rayleigh test, for one, takes Z = n R²' <<< "$nosig" || fail "no Rayleigh statistic said under 'What the system does not do'"
# How to read Z: for n of about N or more its p-value is near exp(-Z), below the exact one
# where Z is under the README's crossing and above it where Z is over it, as the README's
# example of n = N and a small Z shows, and Z above the README's bound is the 5 % level,
# exp(-bound) as the README prints it, the exact p-value there as it gives it. The exact
# p-values of n directions spread at random, drawn 400000 times: on either side of the
# crossing by half a unit of Z, exp(-Z) stands off the drawn value by several standard
# errors of the draw.
rsaid=$(grep -oE 'for n of about [0-9]+ or more its p-value is near exp\(−Z\), a little below the exact one where Z is under [0-9.]+ \(for n = [0-9]+ and Z = [0-9.]+, [0-9.]+ against [0-9.]+\) and a little above it where Z is over [0-9.]+, so that Z > [0-9.]+ says the mean direction stands out at the 5 % level \(exp\(−[0-9.]+\) = [0-9.]+, the exact p-value [0-9.]+ for n = [0-9]+\)' <<< "$nosig")
read -r rn under n1 z1 a1 e1 over rz rz2 < <(sed -E 's/^for n of about ([0-9]+) .* under ([0-9.]+) \(for n = ([0-9]+) and Z = ([0-9.]+), ([0-9.]+) against ([0-9.]+)\) .* over ([0-9.]+), so that Z > ([0-9.]+) .*\(exp\(−([0-9.]+)\) = .*$/\1 \2 \3 \4 \5 \6 \7 \8 \9/' <<< "$rsaid")
read -r rp re n2 < <(grep -oE '\) = [0-9.]+, the exact p-value [0-9.]+ for n = [0-9]+\)$' <<< "$rsaid" | tr -dc '0-9. \n' | awk '{ print $1, $2, $3 }')
if [ -z "$rsaid" ] || [ -z "$n2" ]; then
  fail "no reading of the Rayleigh Z (its p-value against the exact one, the 5 % level) under 'What the system does not do'"
elif [ "$rn $n1 $n2 $under $rz" != "$n1 $n2 $rn $over $rz2" ]; then
  fail "the README's reading of the Rayleigh Z: n of about $rn, $n1 and $n2 in its examples; crossing at $under and $over; bound $rz and exp(−$rz2)"
else
  awk -v n="$rn" -v x="$under" -v z1="$z1" -v a1="$a1" -v e1="$e1" -v z="$rz" -v p="$rp" -v e="$re" 'BEGIN {
    srand(81); pi = atan2(0, -1); T = 400000; lo = x - 0.5; hi = x + 0.5
    for (t = 0; t < T; t++) {
      c = s = 0
      for (i = 0; i < n; i++) { a = 2 * pi * rand(); c += cos(a); s += sin(a) }
      v = (c * c + s * s) / n
      if (v > z1) o1++; if (v > lo) olo++; if (v > hi) ohi++; if (v > z) oz++
    }
    printf "Rayleigh, n = %d: P(Z > %s) = %.4f drawn, exp = %.4f; Z = %.1f: %.4f, %.4f; Z = %.1f: %.4f, %.4f; Z = %s: %.4f, %.4f\n",
      n, z1, o1 / T, exp(-z1), lo, olo / T, exp(-lo), hi, ohi / T, exp(-hi), z, oz / T, exp(-z)
    bad = 0
    if (sprintf("%.3f", exp(-z1)) != a1 || o1 / T - e1 > 0.003 || e1 - o1 / T > 0.003 || e1 <= a1) { print "the example: exp(-Z) is not " a1 ", or the exact p-value not " e1 " above it"; bad++ }
    if (olo / T <= exp(-lo)) { print "exp(-Z) is not below the exact p-value at Z = " lo; bad++ }
    if (ohi / T >= exp(-hi)) { print "exp(-Z) is not above the exact p-value at Z = " hi; bad++ }
    if (sprintf("%.4f", exp(-z)) != p || exp(-z) >= 0.05 || oz / T >= exp(-z) || oz / T - e > 0.002 || e - oz / T > 0.002) {
      print "the 5 % level: exp(-" z ") is not " p " below 0.05, or the exact p-value not " e " below it"; bad++ }
    exit bad > 0 }' ||
    fail "the README's reading of the Rayleigh Z does not hold"
fi

# The headers of the writer's menu and its layouts, as the README's table gives them: the
# demo's ASE export written with each header (21 to 23) and layout (11, 12); the README's
# command that finds the title and names lines prints them at the table's lines, the
# README's answers with the table's header set-up read the 350 rows back and give the same
# Am1; every export starts with the 21 lines of the run and the geometry, the names unquoted
# in layout 12 (where the README's first command prints the title line alone) and a header
# 21 has no count line, its rows after the names line.
both=$(said "$sec" 'grep -n -m1 -A1')
both=${both//FILE_extr_ase/demowell.txt_extr_ase}
tablerows=$(grep -E '^ *\| `2[123]`' <<< "$sec")
[ -n "$both" ] && [ "$(wc -l <<< "$tablerows")" = 3 ] ||
  fail "no command that finds the title and names lines, or not three headers, under '$secname' in README.md"
quoted=$(grep -oE "\(\`'Depth +'\`\)" <<< "$sec" | tr -d '()`')
unquoted=$(grep -oE '\(`Depth +P1Az [.]{3}`\)' <<< "$sec" | tr -d '()`' | sed 's/ [.]*$//')
[ -n "$quoted" ] && [ -n "$unquoted" ] || fail "no names line of the layouts 11 and 12 under '$secname' in README.md"
while IFS='|' read -r _ menu name title names answers _; do
  menu=$(tokens <<< "$menu")
  name=$(sed 's/^ *//; s/ *$//' <<< "$name")
  title=$(tr -dc 0-9 <<< "$title")
  names=$(tr -dc 0-9 <<< "$names")
  mapfile -t set < <(tokens <<< "$answers")
  for layout in 11 12; do
    hd="header$menu.$layout"
    mkdir "$hd" && cp "$root/examples/demowell.txt" nurex9_ini.txt "$hd/"
    (cd "$hd" && printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n103\n21.6\n99\n120\n333\nn\n3\nx.ps\n\n%s\n%s\n90\n99\n20\n\n999\n999\n' "$menu" "$layout" |
      timeout 60 "$bindir/torvanik_ps" > export.out 2>&1) || fail "$hd: the run that writes the export failed"
    grep -qF -- "$name" "$hd/export.out" || fail "$hd: the writer's menu names no header '$name'"
    x=$hd/demowell.txt_extr_ase.txt
    got=$(cd "$hd" && bash -c "$both" | cut -d: -f1 | cut -d- -f1 | tr '\n' ' ')
    [ "$got" = "$title $names " ] || fail "$hd: the README's command finds the lines '$got', its table says $title and $names"
    [ "$(sed -n 21p "$x")" = " RBCmax threshold =     10.000" ] || fail "$hd: line 21 is '$(sed -n 21p "$x")', not the last geometry line"
    case $layout in
      11) expect_text "$hd" "$x" "$quoted" ;;
      12) expect_text "$hd" "$x" "$unquoted"
          [ "$(cd "$hd" && bash -c "$headline" | cut -d: -f1)" = "$title" ] ||
            fail "$hd: '$headline' does not print the title line alone" ;;
    esac
    if [ "$menu" = 21 ]; then
      expect_no_text "$hd" "$x" "Number of extracted data"
      [ "$(awk -v h="$names" 'NR > h' "$x" | wc -l)" = "$n" ] || fail "$hd: not $n rows after the names line"
    fi
    awk -v a="${set[1]}" -v b="${set[3]}" -v c="${set[5]}" 'NR == 9 { $0 = a } NR == 11 { $0 = b } NR == 13 { $0 = c } 1' cand.in > "$hd/cand.in"
    [ "${set[0]} ${set[2]} ${set[4]} ${set[1]} ${set[5]}" = "110 120 130 $names $names" ] ||
      fail "$hd: the table's answers '${set[*]}' are not 110, 120, 130 with the header and names lines"
    (cd "$hd" && timeout 60 "$bindir/torvanik_ps" < cand.in > cand.out 2>&1)
    take "$hd" "$hd/cand.in" "$hd/cand.out" $?
    expect_text "$hd" "$hd/cand.out" "Number of read data = $(printf '%7d' "$n")"
    [ "$(value "$hd/cand.out" 'Mean angle (Am1) (degrees)    =')" = "$am1" ] ||
      fail "$hd: 400's Am1 is $(value "$hd/cand.out" 'Mean angle (Am1) (degrees)'), not $am1"
  done
done <<< "$tablerows"

# An export with no candidate: the demo well over its gauge hole (1000 to 1050 m), 333.
mkdir empty && cp "$root/examples/demowell.txt" nurex9_ini.txt empty/
(cd empty && printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1050\n103\n21.6\n99\n120\n333\nn\n3\nx.ps\n\n\n99\n20\n\n999\n999\n' |
  timeout 60 "$bindir/torvanik_ps" > export.out 2>&1) || fail "the empty export: the run that writes it failed"
(cd empty && bash -c "$countline" | tr -s ' ') | grep -qx ' Number of extracted data = 0' ||
  fail "the empty export: its count line is not 0"
(cd empty && timeout 60 "$bindir/torvanik_ps" < ../cand.in > cand.out 2>&1)
expect_status "the empty export" $? 1
expect_text "the empty export" empty/cand.out "Number of read data =       0"
expect_text "the empty export" empty/cand.out "the input has ended"
# The three lines after 400 are taken by the Returns of its three frames of no data.
after=$(grep -e 'New value' -e 'HIT RETURN' empty/cand.out |
  awk '/New value = +400 *$/ { on = 1; next } on && k < 3 { print; k++ }' | grep -c 'HIT RETURN TO CONTINUE')
[ "$after" = 3 ] || fail "the empty export: $after frames wait after 400, not 3"
[ "$(grep -c '^ NO DATA:$' empty/cand.out)" = 3 ] ||
  fail "the empty export: $(grep -c '^ NO DATA:$' empty/cand.out) frames of no data, not 3"
# Every text the README quotes there, its blanks squeezed as the README's are here.
tr -s ' ' < empty/cand.out > empty/squeezed.txt
tr -s ' ' < empty/demowell.txt_extr_ase.txt >> empty/squeezed.txt
while IFS= read -r t; do
  [ -n "$t" ] || continue
  grep -qF -- "$t" empty/squeezed.txt ||
    fail "the empty export: the README quotes '$t', which neither the run nor the export shows"
done < <(awk '/^An export with no candidate/ { on = 1 } on && /^$/ { exit } on' <<< "$sec" | flat |
  grep -oE '"[^"]+"|`[^`]+`' | tr -d '"`')
# 2. Calipers X and Y. statxy NAME FILE CORR ZTOP ZBOT: FILE read with the column
# correspondence answers CORR (their last 99 included), the window, page 355 and 400.
statxy() {
  mkdir -p "$1" && cp nurex9_ini.txt "$1/"
  { printf ' \n100\n1000\n%s\n99\n%b\n1000\n99\n' "$2" "$3"
    printf '110\n101\n%s\n102\n%s\n99\n120\n355\nn\n3\nxy.ps\n99\n20\n\n130\n400\n99\n999\n999\n' "$4" "$5"; } > "$1/xy.in"
  (cd "$1" && timeout 60 "$bindir/torvanik_ps" < xy.in > xy.out 2>&1)
  take "$1" "$1/xy.in" "$1/xy.out" $?
}
# axis NAME: Am1 (K = 2) and R (K = 2) of the run's 400.
axis() { echo "$(value "$1/xy.out" 'Mean angle (Am1) (degrees)    =') $(value "$1/xy.out" 'Mean module (R)               =' | tail -1)"; }
secaz=$(flat <<< "$(section "### C1, C2 and the azimuth curves")")
grep -qF 'every AzCmax and RBCmax turns by 90 degrees (so the Am1 of 400 with K = 2 turns by 90, and its R stays)' <<< "$secaz" ||
  fail "no turn of Am1 by 90 for the other caliper as C1 under 'C1, C2 and the azimuth curves' in README.md"
# The demo's first breakout (C1 26, C2 22 cm: no row where the calipers are equal).
statxy c1 "$root/examples/demowell.txt" '99' 1100 1140
statxy c2 "$root/examples/demowell.txt" '3\n4\n4\n3\n99' 1100 1140
read -r a1 r1 < <(axis c1)
read -r a2 r2 < <(axis c2)
turn=$(awk -v a="$a1" -v b="$a2" 'BEGIN { d = (b - a) % 180; if (d < 0) d += 180; printf "%.4f", d }')
near "$turn" 90 0.001 && near "$r1" "$r2" 0.000001 ||
  fail "the other caliper as C1: Am1 $a1 becomes $a2, R $r1 becomes $r2, not Am1 + 90 and the same R"
[ -n "$(counts c1/xy.out)" ] && [ "$(counts c1/xy.out)" = "$(counts c2/xy.out)" ] ||
  fail "the other caliper as C1: the couples of 355 change: $(counts c1/xy.out | flat) / $(counts c2/xy.out | flat)"
# The micro-imager log, where the real logs are at hand: the README's figures.
real=$(real_folder "$root")
cmi=WL_0486896_AA-03-08-092-07W4-00_MAIN_PASS_DIPMETER.las
read -r tilt t1 t2 < <(grep -oE 'ITLT, the tilt, below [0-9.]+ degree from [0-9.]+ to [0-9.]+ m' <<< "$secaz" | awk '{ print $5, $8, $10 }')
read -r lo hi p1 p2 < <(grep -oE 'IAP1 from [0-9.]+ to [0-9.]+ degrees from [0-9.]+ to [0-9.]+ m' <<< "$secaz" | awk '{ print $3, $5, $8, $10 }')
read -r z1 z2 ax ay rr < <(grep -oE 'Over its open hole, [0-9.]+ to [0-9.]+ m, 400 gives Am1 -?[0-9.]+ with C1 = IECX and -?[0-9.]+ with C1 = IECY, R [0-9.]+ with both' <<< "$secaz" |
  awk '{ print $5, $7, $12, $18, $24 }')
if [ -z "$tilt" ] || [ -z "$p2" ] || [ -z "$rr" ]; then
  fail "no tilt, IAP1 span or Am1 of the micro-imager log under 'C1, C2 and the azimuth curves' in README.md"
elif [ -z "$real" ] || [ ! -r "$real/$cmi" ]; then
  echo "skipped: the real log $cmi not found (../shared/data/real): the README's figures of the micro-imager log not checked"
else
  mkdir -p cmi && ln -sf "$real/$cmi" cmi/cmi.las
  block "### A LAS file" 1 | sed -e 's/mywell\.las/cmi.las/' -e 's/mywell\.txt/cmi.txt/' > cmi/copy.sh
  (cd cmi && bash copy.sh)
  # IECX, IECY in file columns 4 and 5, IRBR 6, ITLT 7, IAP1 8, IAZT 9; -999.25 the null.
  read -r tmax < <(awk -v a="$t1" -v b="$t2" 'NR > 2 && $1 >= a && $1 <= b && $7 != -999.25 { if ($7 > m) m = $7 } END { print m }' cmi/cmi.txt)
  awk -v m="$tmax" -v t="$tilt" 'BEGIN { exit !(m != "" && m < t && m > t - 0.1) }' ||
    fail "the micro-imager log: ITLT reaches $tmax from $t1 to $t2 m, the README says below $tilt"
  read -r amin amax < <(awk -v a="$p1" -v b="$p2" 'NR > 2 && $1 >= a && $1 <= b && $8 != -999.25 {
      if (n++ == 0 || $8 < lo) lo = $8; if ($8 > hi) hi = $8 } END { print lo, hi }' cmi/cmi.txt)
  [ "$(awk -v v="$amin" 'BEGIN { print int(v) }')" = "$lo" ] && [ "$(awk -v v="$amax" 'BEGIN { print int(v) + 1 }')" = "$hi" ] ||
    fail "the micro-imager log: IAP1 from $amin to $amax from $p1 to $p2 m, the README says $lo to $hi"
  mkdir -p cmi/x cmi/y && cp cmi/cmi.txt cmi/x/ && cp cmi/cmi.txt cmi/y/
  # Depth 1, P1Az 8, C1 and C2 4 and 5 (then 5 and 4), RB 6, DEVI 7, HAZI 9.
  statxy cmi/x cmi.txt '2\n8\n3\n4\n4\n5\n5\n6\n6\n7\n7\n9\n99' "$z1" "$z2"
  statxy cmi/y cmi.txt '2\n8\n3\n5\n4\n4\n5\n6\n6\n7\n7\n9\n99' "$z1" "$z2"
  read -r bx rx < <(axis cmi/x)
  read -r by ry < <(axis cmi/y)
  got=$(awk -v a="$bx" -v b="$by" -v r="$rx" -v s="$ry" 'BEGIN { printf "%.2f %.2f %.3f %.3f", a, b, r, s }')
  [ "$got" = "$ax $ay $rr $rr" ] ||
    fail "the micro-imager log: 400 gives Am1 and R '$got' with C1 = IECX, then IECY; the README says $ax, $ay and $rr"
fi

# 3. The rules on unknown values. One known AzCmax in the window (1000 to 1000.2 m: two rows
# of the demo well, the first with an unknown P1Az), and the same window without that row:
# 400 waits in its frame of one value, one line, both times.
secnum=$(section "### Numbers in the data")
one=$(grep -oE '400 on a window left with one known AzCmax \([^)]*\) waits for its Return' <<< "$(flat <<< "$secnum")")
[ -n "$one" ] || fail "no frame of 400 with one known AzCmax under 'Numbers in the data' in README.md"
awk 'NR == 3 { $2 = "NaN" } 1' "$root/examples/demowell.txt" > onep1az.txt
awk 'NR != 3' "$root/examples/demowell.txt" > onerow.txt
for well in onep1az onerow; do
  printf ' \n100\n1000\n%s.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1000.2\n99\n130\n400\n\n99\n999\n999\n' "$well" > "$well.in"
  timeout 60 "$bindir/torvanik_ps" < "$well.in" > "$well.out" 2>&1
  expect_status "$well" $? 0
  [ "$(wc -l < "$well.in")" = "$(grep -c -e 'New value' -e 'HIT RETURN' "$well.out")" ] ||
    fail "$well: $(grep -c -e 'New value' -e 'HIT RETURN' "$well.out") answers taken, the file holds $(wc -l < "$well.in") lines"
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' "$well.out")" = 1 ] ||
    fail "$well: $(grep -c '===> HIT RETURN TO CONTINUE' "$well.out") frames waited, not the one of a single value"
  expect_text "$well" "$well.out" "Nb of data =        1"
  while IFS= read -r t; do
    [ -n "$t" ] && expect_text "$well" "$well.out" "$t"
  done < <(grep -oE '"[^"]+"' <<< "$one" | tr -d '"')
done
# No known Depth: the three frames of 400 say that the depths are unknown, and ask nothing.
awk 'NR > 2 { $1 = "NaN" } 1' "$root/examples/demowell.txt" > nodepth.txt
printf ' \n100\n1000\nnodepth.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n99\n130\n400\n99\n999\n999\n' > nodepth.in
timeout 60 "$bindir/torvanik_ps" < nodepth.in > nodepth.out 2>&1
expect_status "no known Depth" $? 0
[ "$(wc -l < nodepth.in)" = "$(grep -c -e 'New value' -e 'HIT RETURN' nodepth.out)" ] &&
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' nodepth.out)" = 0 ] ||
  fail "no known Depth: a frame waits for a Return, or the answers went out of step"
[ "$(grep -c '^ ==> ALL DEPTHS UNKNOWN$' nodepth.out)" = 3 ] ||
  fail "no known Depth: $(grep -c '^ ==> ALL DEPTHS UNKNOWN$' nodepth.out) frames of 400 say that the depths are unknown, not 3"
grep -qF '"==> ALL DEPTHS UNKNOWN" where no row of the window has a known Depth' <<< "$(flat <<< "$secnum")" ||
  fail "no words for 400 with no known Depth under 'Numbers in the data' in README.md"
finish
