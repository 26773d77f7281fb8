#!/usr/bin/env bash
# The README's awk lines on a LAS file whose nulls fall inside the window, each taken from
# README.md as it stands and run on two copies of the file: the copy that keeps the LAS null
# (-999.25, a number to the program) and the copy that the README's own line writes with
# NaN in its place (an unknown value). A line that looks at the data (where the nulls are,
# P1Az - HAZI - RB, the largest C1, the bit size) must print the same on both copies and
# agree with the program on the copy with NaN; a line that counts what the program counts
# (the spread of |C1 - C2|, the gauge band, each row's couple and category) must print, on
# each copy, what the program prints when it reads that copy. The copies come from a small
# LAS file written here (nulls in the cased hole above 88 m; P1AZ, RB and HAZI null from 100
# to 110 m in the open hole; C2 null on one row, RB and HAZI on three, one of them an
# anisotropic R row and one in the breakout, and HAZI alone on one; calipers on the bounds of
# the gauge band and of Cdiff) and, where the real logs are at hand, from the
# repeat pass of the FMI log (P1AZ, RB and HAZI null on 139 rows). The line that makes the
# nulls unknown is held to the NULL line of the LAS file (a file whose null is -9999, one
# with no NULL line). The runs of one bit size that the README's line prints split the window
# as the README says: each row tested once, with its own bit size (on both files). Then the
# README's reading of the axial mean of 400, and its answers for the circles of 140 on a log
# whose step does not divide the depth increment.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/readme_text.sh"
cp "$root/examples/nurex9_ini.txt" .
top=$PWD

# The README's lines, each into a file of its own.
secaz=$(section "### C1, C2 and the azimuth curves")
secth=$(section "### Thresholds for another hole")
seccat=$(section "### What the labels mean")
block "### A LAS file" 1 > copy.sh
block "### Numbers in the data" 1 > nan.sh
block "### Numbers in the data" 2 > span.sh
fenced "### C1, C2 and the azimuth curves" 1 > offset.sh
said "$secaz" 'awk -v c=5 -v add=' > correct.sh
fenced "### Thresholds for another hole" 1 > spread.sh
fenced "### Thresholds for another hole" 2 > band.sh
grep -oE "\`awk 'NR > 2 [^\`]*mywell\.txt\`" <<< "$secth" | tr -d '`' > largest.sh
said "$secth" "awk -v c=2 'NR > 2 " > bitsize.sh
block "### Pages of 120 (analysis and depth plots)" 2 > rotation.sh
fenced "### What the labels mean" 1 > category.sh
said "$seccat" "awk '{ n\\[\\\$3\\]\\+\\+ }" > count.sh
said "$(section "## Running on your own data")" "awk 'NR <= 2" > split.sh
for pair in "copy.sh|the LAS copy (A LAS file)" "nan.sh|the copy with NaN (Numbers in the data)" \
  "span.sh|the null span (Numbers in the data)" "offset.sh|the check of P1Az - HAZI - RB" \
  "correct.sh|the correction of an offset" "spread.sh|the spread of |C1 - C2|" \
  "band.sh|the gauge band" "largest.sh|the largest C1" "bitsize.sh|the bit size" \
  "rotation.sh|the rotation rates" "category.sh|each row's category" "count.sh|the count of the categories" \
  "split.sh|the split of a long log"; do
  file=${pair%%|*}
  grep -q '^awk ' "$file" || fail "no awk line for ${pair#*|} in README.md"
done
# The copies with NaN in place of a null: the README's line makes them only if it names
# mywell.las, mywell.txt and mywell-nan.txt.
grep -q 'mywell\.las mywell\.txt > mywell-nan\.txt' nan.sh ||
  fail "the README's line for the copy with NaN does not read mywell.las and mywell.txt into mywell-nan.txt"

# The borehole parameters of the category line (the window and the thresholds of every run):
# ${par[NAME]} for its -v NAME=VALUE.
declare -A par
while read -r name value; do
  par[$name]=$value
done < <(grep -oE -- '-v [a-z0-9]+=-?[0-9.]+' category.sh | sed -e 's/^-v //' -e 's/=/ /')
for name in top bot bs s1 s2 cd lo hi rbt; do
  [ -n "${par[$name]:-}" ] || fail "no -v $name=... in the README's line for each row's category"
done
# window LINE TOP BOT BS: the line with its window and bit size set (where it has them).
window() {
  sed -e "s/-v top=[^ ]*/-v top=$2/" -e "s/-v bot=[^ ]*/-v bot=$3/" -e "s/-v bs=[^ ]*/-v bs=$4/" "$1"
}

# fixture NULL: the made-up LAS file (CRLF lines) whose null value is NULL: DEPT, BS, C1, C2,
# P1AZ, RB, DEVI, HAZI from 80 to 230 m every 0.5 m; a 159 mm bit, 156 mm from 126 m; every
# curve but DEPT null above 88 m; P1AZ, RB and HAZI null from 100 to 110 m; C2 null at
# 120 m; RB and HAZI null at 95 m (C1 140, C2 160 mm: an R row of |C1 - C2| 20), 96 and
# 155 m, HAZI alone at 97 m; C1 and C2 on the bounds of the gauge band of the bit size of
# 110 (149 and 169 mm, 159 - 10 and 159 + 10) at 130 and 131 m, and |C1 - C2| on Cdiff at
# 132 m (160 and 150 mm); a breakout from 150 to 160 m (C1 186, C2 160 mm at 55 degrees);
# DEVI 0 at 200 m.
fixture() {
  awk -v nul="$1" 'BEGIN {
    o = "\r"
    print "~Version Information" o
    print "VERS .   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0" o
    print "WRAP .   NO  : One line per depth step" o
    print "~Well Information" o
    print "STRT .M      80.0   : Start" o
    print "STOP .M     230.0   : Stop" o
    print "STEP .M       0.5   : Step" o
    if (nul != "") print "NULL .     " nul "  : Null value" o
    print "~Curve Information" o
    n = split("DEPT M Depth,BS MM Bit size,C1 MM Caliper 1,C2 MM Caliper 2,P1AZ DEG Pad 1 azimuth," \
      "RB DEG Relative bearing,DEVI DEG Deviation,HAZI DEG Hole azimuth", curve, ",")
    for (k = 1; k <= n; k++) {
      split(curve[k], f, " "); sub(/^[^ ]+ [^ ]+ /, "", curve[k])
      printf "%-4s .%-18s : %s%s\n", f[1], f[2], curve[k], o
      names = names sprintf("%8s", f[1])
    }
    print "~A" names o
    if (nul == "") nul = -999.25
    for (i = 0; i <= 300; i++) {
      z = 80 + 0.5 * i
      if (z < 88) {
        printf "%8.2f %s %s %s %s %s %s %s%s\n", z, nul, nul, nul, nul, nul, nul, nul, o
        continue
      }
      bs = z < 126 ? 159 : 156; p = (z * 7) % 360
      c1 = bs + 1 + (i % 3) * 0.5; c2 = bs + 0.5 + (i % 2) * 0.5
      if (z >= 150 && z < 160) { c1 = 186; c2 = 160; p = 55 + (i % 3) }
      s1 = sprintf("%.2f", c1); s2 = sprintf("%.2f", c2); sp = sprintf("%.2f", p)
      sr = sprintf("%.2f", (p - 150 + 360) % 360); sh = "150.00"
      if (z >= 100 && z < 110) sp = sr = sh = nul
      if (z == 120) s2 = nul
      if (z == 95) { s1 = "140.00"; s2 = "160.00" }
      if (z == 95 || z == 96 || z == 155) sr = nul
      if (z == 95 || z == 96 || z == 97 || z == 155) sh = nul
      if (z == 130) { s1 = "149.00"; s2 = "169.00" }
      if (z == 131) { s1 = "169.00"; s2 = "149.00" }
      if (z == 132) { s1 = "160.00"; s2 = "150.00" }
      printf "%8.2f %7.2f %7s %7s %7s %7s %7s %7s%s\n", z, bs, s1, s2, sp, sr, z == 200 ? "0.00" : "0.60", sh, o
    }
  }'
}

# copies DIR LAS NULL [COLUMNS]: DIR/keep/mywell.txt, the README's copy of the LAS file, and
# DIR/nan/mywell.txt, the README's copy of it with NaN; the README's line must put NaN for
# exactly the values equal to NULL, and change nothing else. With COLUMNS ("1 2 3 ..."),
# the two copies keep those file columns, in that order, as the columns of mywell.txt.
copies() {
  local dir=$1 las=$2 null=$3 cols=${4:-}
  mkdir -p "$dir/keep" "$dir/nan"
  ln -sf "$las" "$dir/keep/mywell.las"
  (cd "$dir/keep" && bash "$top/copy.sh") 2> "$dir/copy.err" || fail "$dir: the README's LAS copy line failed: $(cat "$dir/copy.err")"
  ln -sf "$las" "$dir/nan/mywell.las"
  cp "$dir/keep/mywell.txt" "$dir/nan/mywell.txt"
  (cd "$dir/nan" && bash "$top/nan.sh") 2> "$dir/nan.err" || fail "$dir: the README's line for NaN failed: $(cat "$dir/nan.err")"
  [ -s "$dir/nan.err" ] && fail "$dir: the README's line for NaN says '$(cat "$dir/nan.err")'"
  [ "$(head -n 2 "$dir/nan/mywell-nan.txt")" = "$(head -n 2 "$dir/keep/mywell.txt")" ] ||
    fail "$dir: the copy with NaN does not keep the title and the names"
  # Each field of the copy with NaN against the same field of the copy: NaN where that one
  # holds the null value, the same text elsewhere.
  read -r bad nulls < <(awk -v null="$null" 'NR == FNR { if (FNR > 2) { n[FNR] = NF; for (i = 1; i <= NF; i++) k[FNR, i] = $i }; next }
    FNR > 2 { if (NF != n[FNR]) bad++
      for (i = 1; i <= NF; i++) { w = k[FNR, i] + 0 == null ? "NaN" : k[FNR, i]; if ($i "" != w "") bad++; if (w == "NaN") m++ } }
    END { print bad + 0, m + 0 }' "$dir/keep/mywell.txt" "$dir/nan/mywell-nan.txt")
  [ "$bad" = 0 ] && [ "$nulls" -gt 0 ] ||
    fail "$dir: the copy with NaN differs from the copy on $bad fields ($nulls values equal to the null $null)"
  [ "$(wc -l < "$dir/nan/mywell-nan.txt")" = "$(wc -l < "$dir/keep/mywell.txt")" ] ||
    fail "$dir: the copy with NaN has $(wc -l < "$dir/nan/mywell-nan.txt") lines, the copy $(wc -l < "$dir/keep/mywell.txt")"
  mv "$dir/nan/mywell-nan.txt" "$dir/nan/mywell.txt"
  if [ -n "$cols" ]; then
    for c in keep nan; do
      awk -v cols="$cols" 'BEGIN { n = split(cols, c, " ") }
        { s = ""; for (k = 1; k <= n; k++) s = s (k > 1 ? " " : "") $c[k]; print s }' "$dir/$c/mywell.txt" > "$dir/$c/cols.txt"
      mv "$dir/$c/cols.txt" "$dir/$c/mywell.txt"
    done
  fi
}

# The answers that read mywell.txt (Depth 1, C1 3, C2 4, P1Az 5, RB 6, DEVI 7, HAZI 8),
# those of the README's answers for a LAS file in mm.
block "#### A LAS file in mm: page 355 and every statistics page" 1 | sed -n '1,16p' > read.txt
grep -qx 'mywell.txt' read.txt || fail "the answers for a LAS file in mm do not read mywell.txt"
# run DIR NAME LINES...: the program in DIR on the answers that read mywell.txt and then
# LINES (one answer each, the quit included); it must take them all without a frame.
run() {
  local dir=$1 name=$2
  shift 2
  { cat read.txt; printf '%s\n' "$@"; } > "$dir/$name.in"
  cp nurex9_ini.txt "$dir/"
  (cd "$dir" && timeout 90 "$bindir/torvanik_ps" < "$name.in" > "$name.out" 2>&1)
  take "$dir/$name" "$dir/$name.in" "$dir/$name.out" $?
}
# params TOP BOT BS C1SAT: the answers of 110 that set the window and the parameters of the
# category line (C1sat and C2sat given).
params() {
  echo 110 101 "$1" 102 "$2" 103 "$3" 104 "$4" 105 "${par[s2]}" 106 "${par[cd]}" 107 "${par[lo]}" 108 "${par[hi]}" 109 "${par[rbt]}" 99
}
# The histograms of 130 set for calipers in mm (50 to 300 mm, DC 0 to 100 mm), and their listing.
hist_mm="130 32 1 110 300 300 200 50 400 125 450 10 99 99 2 110 300 100 400 100 450 10 460 2 99 99 99 33 y"
# listing CONSOLE NAME: "Number of data" and "Unknown data" (0 when the line is absent) of
# the first listing of 33 whose X axis label is NAME.
listing() {
  awk -v name="$2" '/^ X axis label +=/ { on = $NF == name && !done }
    on && /^ Number of data +=/ { n = $NF }
    on && /^ Unknown data +=/ { u = $NF }
    on && /^ Average +=/ { done = 1; on = 0 }
    END { print n + 0, u + 0 }' "$1"
}
# unknown_rows CONSOLE: how many listings of the console say that they left out unknown data.
unknown_rows() { grep -c '^ Unknown data  *=' "$1"; }
# couples CONSOLE: "count code" of each couple of 355 with a count above 0.
couples() { retained "$1" | awk -F '\t' '$1 ~ /^[RGES]\+[RGES]$/ && $2 > 0 { print $2, $1 }'; }
# first_last FILE: the first and the last depth of the data rows of a copy.
first_last() { awk 'NR == 3 { a = $1 } NR > 2 { b = $1 } END { print a, b }' "$1"; }
# neighbours FILE DEPTH: the depth of the data row before DEPTH and of the one after it
# ("-" where there is none).
neighbours() {
  awk -v d="$2" 'NR > 2 { if ($1 == d) hit = 1; else if (!hit) p = $1; else if (a == "") a = $1 }
    END { print (p == "" ? "-" : p), (a == "" ? "-" : a) }' "$1"
}

# parts DIR WHAT: the window split at each change of the bit size as the README says, each
# part from the first to the last depth of a run of one value that the README's line prints
# on the copy with NaN (its runs of a null left out), with that value for the bit size: the
# program tests every row of the run and no other, so that every row of known bit size is
# tested once, with its own. A part that ends at the first depth of the next run instead
# tests the row of the change too, with the bit size of the part.
parts() {
  local dir=$1 what=$2 k n want a z v
  local -a first last size
  while read -r a z v; do
    first+=("$a") last+=("$z") size+=("$v")
  done < <(awk '$NF !~ /NaN/ { sub(/:$/, "", $4); print $2, $4, $5 }' "$dir/bitsize.txt")
  [ "${#size[@]}" -ge 2 ] || { fail "$what, bit size: not two known values in '$(flat < "$dir/bitsize.txt")'"; return; }
  # tested NAME: the rows of the window of the run NAME ("Number of data" of its couples).
  tested() { grep -A1 -m1 '^ Csize & DC tests$' "$dir/nan/$1.out" | awk 'END { print $NF }'; }
  local total=0
  for k in "${!size[@]}"; do
    run "$dir/nan" "part$k" $(params "${first[k]}" "${last[k]}" "${size[k]}" "${par[s1]}") 120 355 n 3 "part$k.ps" 99 20 "" 999 999
    n=$(tested "part$k")
    want=$(awk -v a="${first[k]}" -v z="${last[k]}" -v v="${size[k]}" 'NR > 2 && $1 >= a && $1 <= z { n++; if ($2 != v) bad++ }
      END { print bad ? "rows of another bit size" : n + 0 }' "$dir/nan/mywell.txt")
    [ "$n" = "$want" ] || fail "$what, part $((k + 1)) from ${first[k]} to ${last[k]} (bit size ${size[k]}): the program tests $n rows, the run holds $want"
    total=$((total + ${n:-0}))
    if [ "$k" -lt $((${#size[@]} - 1)) ]; then
      run "$dir/nan" "over$k" $(params "${first[k]}" "${first[k + 1]}" "${size[k]}" "${par[s1]}") 120 355 n 3 "over$k.ps" 99 20 "" 999 999
      [ "$(tested "over$k")" = $((n + 1)) ] ||
        fail "$what, part $((k + 1)) to ${first[k + 1]}, the first depth of the next bit size: $(tested "over$k") rows tested, not the $n of its run and the row of the change"
    fi
  done
  want=$(awk 'NR > 2 && $2 !~ /NaN/' "$dir/nan/mywell.txt" | wc -l)
  [ "$total" = "$want" ] || fail "$what, bit size: the parts test $total rows, the file holds $want of known bit size"
}

# check_lines DIR TOP BOT BS WHAT: every awk line on DIR/keep and DIR/nan with the window TOP
# to BOT and the bit size BS (the other parameters those of the category line).
check_lines() {
  local dir=$1 wtop=$2 wbot=$3 wbs=$4 what=$5 c
  for f in span offset spread band largest bitsize category; do
    window "$f.sh" "$wtop" "$wbot" "$wbs" > "$dir/$f.sh"
  done
  # The program on each copy, with the parameters of the category line: the DC test (321,
  # 322), the couples (355) and the categories (356); on the copy with NaN also the listings
  # of page 100 of 130.
  for c in keep nan; do
    run "$dir/$c" main $(params "$wtop" "$wbot" "$wbs" "${par[s1]}") 120 321 n 3 main.ps 322 0 355 0 356 0 99 \
      $([ $c = nan ] && echo "$hist_mm" 100 0 99) 20 "" 999 999
  done

  # Where the nulls are: the same on both copies. On the copy with NaN, the listings of the
  # span printed leave out no value when the line says it holds no gap, and some value when it
  # says it has gaps; the row just above the span (and the one just below) holds an unknown
  # value of a column read.
  local out_k out_n a b gaps
  out_k=$(cd "$dir/keep" && bash ../span.sh 2>&1)
  out_n=$(cd "$dir/nan" && bash ../span.sh 2>&1)
  [ "$out_k" = "$out_n" ] || fail "$what, null span: '$out_k' on the copy, '$out_n' on the copy with NaN"
  read -r a b gaps < <(awk '$1 == "no" && $2 == "null" && $3 == "from" && $5 == "to" { print $4, $6, ($7 == "(with" ? 1 : 0) }' <<< "$out_n")
  if [ -z "$b" ]; then
    fail "$what, null span: it prints '$out_n'"
  else
    run "$dir/nan" span $(params "$a" "$b" "$wbs" "${par[s1]}") $hist_mm 100 y span.ps 99 20 "" 999 999
    local left
    left=$(unknown_rows "$dir/nan/span.out")
    if [ "$gaps" = 1 ]; then
      [ "$left" -gt 0 ] || fail "$what, null span: '$out_n', but the listings from $a to $b leave out no unknown value"
    else
      [ "$left" = 0 ] || fail "$what, null span: '$out_n', but $left listings from $a to $b leave out unknown values"
    fi
    local before after
    read -r before _ < <(neighbours "$dir/nan/mywell.txt" "$a")
    read -r _ after < <(neighbours "$dir/nan/mywell.txt" "$b")
    for pair in "$before $a" "$b $after"; do
      read -r p q <<< "$pair"
      [ "$p" = - ] || [ "$q" = - ] && continue
      run "$dir/nan" edge $(params "$p" "$q" "$wbs" "${par[s1]}") $hist_mm 100 y edge.ps 99 20 "" 999 999
      [ "$(unknown_rows "$dir/nan/edge.out")" -gt 0 ] ||
        fail "$what, null span: '$out_n', but the listings from $p to $q, one row more, leave out no unknown value"
    done
  fi

  # P1Az - HAZI - RB: the same on both copies; its rows are those where the three are known,
  # as many as the listing of the column with the most unknown values counts.
  out_k=$(cd "$dir/keep" && bash ../offset.sh 2>&1)
  out_n=$(cd "$dir/nan" && bash ../offset.sh 2>&1)
  [ "$out_k" = "$out_n" ] || fail "$what, P1Az - HAZI - RB: '$out_k' on the copy, '$out_n' on the copy with NaN"
  local n least
  n=$(awk '$2 == "rows:" { print $1 }' <<< "$out_n")
  least=$(for name in P1AZ RB HAZI; do listing "$dir/nan/main.out" "$name"; done | awk '{ print $1 }' | sort -n | head -n 1)
  [ -n "$n" ] && [ "$n" = "$least" ] ||
    fail "$what, P1Az - HAZI - RB: '$out_n'; the listings of P1Az, RB and HAZI count at least $least known values"

  # The correction of an offset: the nulls of its column stay as they are on both copies, and
  # the check on the corrected copies prints the same on both, turned by the correction.
  local add
  add=$(grep -oE 'add=-?[0-9.]+' correct.sh | cut -d= -f2)
  for c in keep nan; do
    (cd "$dir/$c" && bash ../../correct.sh) 2>&1 || fail "$what, correction: the README's line failed on $c"
    read -r bad < <(awk 'NR == FNR { k[FNR] = $5; next } (k[FNR] == -999.25 || k[FNR] ~ /[Nn][Aa][Nn]/) && $5 "" != k[FNR] "" { b++ } END { print b + 0 }' \
      "$dir/$c/mywell.txt" "$dir/$c/mywell-az.txt")
    [ "$bad" = 0 ] || fail "$what, correction on $c: $bad nulls of column 5 changed"
  done
  # before, after: "rows value" of the check on the copy with NaN and on its corrected copy.
  before=$(cd "$dir/nan" && bash ../offset.sh 2>&1 | awk '$2 == "rows:" { v = $9; sub(/,$/, "", v); print $1, v }')
  out_k=$(cd "$dir/keep" && sed 's/mywell\.txt/mywell-az.txt/' ../offset.sh | bash 2>&1)
  out_n=$(cd "$dir/nan" && sed 's/mywell\.txt/mywell-az.txt/' ../offset.sh | bash 2>&1)
  after=$(awk '$2 == "rows:" { v = $9; sub(/,$/, "", v); print $1, v }' <<< "$out_n")
  [ "$out_k" = "$out_n" ] && [ -n "$before" ] && [ -n "$add" ] &&
    [ "$after" = "$(awk -v a="$add" '{ print $1, (($2 + a) % 360 + 360) % 360 }' <<< "$before")" ] ||
    fail "$what, correction by $add: the check prints '$out_k' on the corrected copy, '$out_n' on the corrected copy with NaN, from '$before'"

  # The spread of |C1 - C2|: on each copy, its rows are the rows whose DC test was decided,
  # passed or failed.
  for c in keep nan; do
    out_n=$(cd "$dir/$c" && bash ../spread.sh 2>&1)
    n=$(retained "$dir/$c/main.out" | awk -F '\t' '$1 == "|DC| Positive test" || $1 == "|DC| Negative test" { n += $2; k++ } END { if (k == 2) print n }')
    [ -n "$n" ] && [ "$(awk '{ print $1 }' <<< "$out_n")" = "$n" ] ||
      fail "$what, spread of |C1 - C2| on $c: '$out_n'; the DC test decided '$n' rows"
  done

  # The gauge band: on each copy, the readings inside it are the G of the couples of 355,
  # the readings two for each row that has a couple.
  for c in keep nan; do
    out_n=$(cd "$dir/$c" && bash ../band.sh 2>&1)
    local want
    want=$(couples "$dir/$c/main.out" | awk '{ n += 2 * $1; g += $1 * gsub(/G/, "", $2) } END { print g + 0, "of", n + 0, "readings" }')
    [ "$(awk '{ print $1, $2, $3, $4 }' <<< "$out_n")" = "$want" ] ||
      fail "$what, gauge band on $c: '$out_n'; the couples of 355 hold $want"
  done

  # The largest C1: the same on both copies; the copy read with that value for C1sat over
  # the whole file has as many rows at it (S1 of 351).
  out_k=$(cd "$dir/keep" && bash ../largest.sh 2>&1)
  out_n=$(cd "$dir/nan" && bash ../largest.sh 2>&1)
  [ "$out_k" = "$out_n" ] || fail "$what, largest C1: '$out_k' on the copy, '$out_n' on the copy with NaN"
  local m rows s1
  read -r m rows <<< "$out_k"
  read -r a b < <(first_last "$dir/keep/mywell.txt")
  run "$dir/keep" sat $(params "$a" "$b" "$wbs" "$m") 120 351 n 3 sat.ps 99 20 "" 999 999
  s1=$(retained "$dir/keep/sat.out" | awk -F '\t' '$1 ~ /^S1 :/ { print $2 }')
  [ -n "$rows" ] && [ "$s1" = "$rows" ] || fail "$what, largest C1: '$out_k'; with C1sat $m, S1 of 351 holds '$s1' rows"

  # The bit size: the same on both copies, but for the null it prints.
  out_k=$(cd "$dir/keep" && bash ../bitsize.sh 2>&1 | sed -E 's/ -999\.250*$/ NaN/')
  out_n=$(cd "$dir/nan" && bash ../bitsize.sh 2>&1)
  [ -n "$out_n" ] && [ "$out_k" = "$out_n" ] ||
    fail "$what, bit size: '$(flat <<< "$out_k")' on the copy, '$(flat <<< "$out_n")' on the copy with NaN"
  echo "$out_n" > "$dir/bitsize.txt"

  # Each row's couple and category: on each copy, the counts of the console of 355 and 356.
  for c in keep nan; do
    (cd "$dir/$c" && bash ../category.sh) 2> "$dir/$c/cat.err" || fail "$what, categories on $c: $(cat "$dir/$c/cat.err")"
    local mine console
    mine=$( { awk '$2 != "none" { print $2 }' "$dir/$c/mywell-cat.txt"
        (cd "$dir/$c" && bash "$top/count.sh") | awk '{ for (i = 1; i <= $2; i++) print $1 }'; } |
      sort | uniq -c | awk '{ print $2 "=" $1 }' | sort)
    console=$(counts "$dir/$c/main.out" | grep -v '^-')
    [ -n "$mine" ] && [ "$mine" = "$console" ] ||
      fail "$what, categories on $c: the README's line counts '$(flat <<< "$mine")', the console '$(flat <<< "$console")'"
  done

  # The file columns of the category line, its -v variables: the copy with its columns in
  # the reverse order and the variables set to their places there gives each row the same
  # couple and category.
  local n v
  n=$(awk 'NR == 3 { print NF; exit }' "$dir/nan/mywell.txt")
  awk 'NR <= 2 { print; next } { for (i = NF; i > 1; i--) printf "%s ", $i; print $1 }' \
    "$dir/nan/mywell.txt" > "$dir/nan/moved.txt"
  local moved=(-e 's/mywell\.txt/moved.txt/' -e 's/mywell-cat\.txt/moved-cat.txt/')
  for v in depth=1 p1az=5 c1=3 c2=4 rb=6; do
    grep -q -- "-v $v " "$dir/category.sh" || fail "$what: the README's category line has no -v $v for its file column"
    moved+=(-e "s/-v $v /-v ${v%=*}=$((n + 1 - ${v#*=})) /")
  done
  sed "${moved[@]}" "$dir/category.sh" > "$dir/moved.sh"
  (cd "$dir/nan" && bash ../moved.sh) 2> "$dir/nan/moved.err" || fail "$what, categories on moved columns: $(cat "$dir/nan/moved.err")"
  cmp -s "$dir/nan/mywell-cat.txt" "$dir/nan/moved-cat.txt" ||
    fail "$what, categories on moved columns: not the couples and categories of the copy"

  # The split of a long log, from 100 to 150 m: as many rows on both copies, all read.
  for c in keep nan; do
    (cd "$dir/$c" && sed -e 's/1000/100/' -e 's/2500/150/' -e 's/big\.txt/mywell.txt/' "$top/split.sh" | bash)
    n=$(($(wc -l < "$dir/$c/part1.txt") - 2))
    [ "$n" -gt 0 ] && [ "$n" = "$(awk 'NR > 2 && $1 >= 100 && $1 < 150' "$dir/keep/mywell.txt" | wc -l)" ] ||
      fail "$what, split on $c: $n rows from 100 to 150 m"
  done
  mkdir -p "$dir/part" && mv "$dir/nan/part1.txt" "$dir/part/mywell.txt"
  run "$dir/part" part 999 999
  grep -qE "Number of read data *= *$n\$" "$dir/part/part.out" ||
    fail "$what, split: the program reads $(grep -E 'Number of read data' "$dir/part/part.out" | awk '{ print $NF }') rows of the $n"
}

# 1. The made-up LAS file, its nulls -999.25.
fixture -999.25 > made.las
copies made "$top/made.las" -999.25
check_lines made "${par[top]}" "${par[bot]}" "${par[bs]}" "the made-up LAS file"
# Its bit size, from its construction; the load report of the copy with NaN counts the rows
# that hold a null in a column read.
[ "$(flat < made/bitsize.txt)" = "from 80.00 to 87.50: NaN from 88.00 to 125.50: 159.00 from 126.00 to 230.00: 156.00 " ] ||
  fail "the made-up LAS file, bit size: '$(flat < made/bitsize.txt)'"
parts made "the made-up LAS file"
nullrows=$(awk 'NR > 2 { for (i = 1; i <= NF; i++) if (i != 2 && $i == -999.25) { n++; break } } END { print n }' made/keep/mywell.txt)
expect_text "the made-up LAS file, load report" made/nan/main.out " $nullrows of 301 records hold a value that is not a finite number: check the file"

# 2. The line that makes the nulls unknown reads the null of the LAS file: a file whose null
# is -9999.0 gets NaN where the one above has it; a file without a NULL line is copied as it
# is (its DEVI of 0 too), with a word on the standard error.
fixture -9999.0 > other.las
copies other "$top/other.las" -9999
[ "$(tail -n +3 other/nan/mywell.txt)" = "$(tail -n +3 made/nan/mywell.txt)" ] ||
  fail "the copy with NaN of a LAS file whose null is -9999.0 is not that of the same file with -999.25"
fixture "" > nonull.las
mkdir -p nonull && ln -sf "$top/nonull.las" nonull/mywell.las
(cd nonull && bash "$top/copy.sh" && bash "$top/nan.sh" 2> nan.err)
[ -s nonull/nan.err ] && [ "$(cat nonull/mywell-nan.txt)" = "$(cat nonull/mywell.txt)" ] ||
  fail "the copy with NaN of a LAS file without a NULL line: '$(cat nonull/nan.err)', $(grep -c NaN nonull/mywell-nan.txt) NaN"

# 3. The rotation rates on the demo well with P1Az unknown on a few rows (two of them the ends
# of intervals): the same least and largest rate as on the demo well.
cp "$root/examples/demowell.txt" demowell.txt
mkdir -p rot && awk 'NR > 2 && ($1 == 1050 || $1 == 1050.2 || $1 == 1063.4 || $1 == 1200) { $2 = "NaN" } 1' demowell.txt > rot/demowell.txt
grep -c NaN rot/demowell.txt > rot/count.txt
[ "$(cat rot/count.txt)" = 4 ] || fail "the demo well with P1Az unknown: $(cat rot/count.txt) rows, not 4"
want=$(bash rotation.sh 2>&1)
got=$(cd rot && bash "$top/rotation.sh" 2>&1)
[ -n "$want" ] && [ "$got" = "$want" ] ||
  fail "the rotation rates with P1Az unknown on 4 rows: '$got', on the demo well '$want'"

# 4. The repeat pass of the FMI log, where the real logs are at hand: its copies in the
# columns of mywell.txt (DEPT, BS, C1, C2, P1AZ, RB, DEVIM, HAZI), every line over the window
# of its first bit size; and the README's figures for it (the load report, the rows of the
# window and the sum of the couples).
repeat=$(real_log "$root" 1AA063409108W400_FMI_SONIC_REPEAT.las "its copies")
if [ -n "$repeat" ]; then
  copies fmi "$repeat" -999.25 "1 2 3 4 14 16 6 12"
  check_lines fmi 88.6968 125.5776 159 "the repeat pass"
  parts fmi "the repeat pass"
  # The README's example of the repeat pass: what its line prints, and the parts it gives.
  bitsaid=$(grep -oE 'On the repeat pass of a log in mm its two runs are `[^`]+` and `[^`]+`: the first part from Ztop [0-9.]+ to Zbot [0-9.]+ with the bit size [0-9.]+, the second from Ztop [0-9.]+ with [0-9.]+' <<< "$(flat <<< "$secth")")
  if [ -z "$bitsaid" ]; then
    fail "no example of the parts of the repeat pass at its change of bit size under 'Thresholds for another hole' in README.md"
  else
    [ "$(grep -oE '`[^`]+`' <<< "$bitsaid" | tr -d '`')" = "$(cat fmi/bitsize.txt)" ] ||
      fail "the repeat pass: the README's line prints '$(flat < fmi/bitsize.txt)', the README says '$bitsaid'"
    read -r top1 bot1 bs1 top2 bs2 < <(sed 's/^.*: the first part//' <<< "$bitsaid" | grep -oE '[0-9]+([.][0-9]+)?' | tr '\n' ' ')
    awk -v t1="$top1" -v b1="$bot1" -v s1="$bs1" -v t2="$top2" -v s2="$bs2" '{ sub(/:$/, "", $4); a[NR] = $2 + 0; z[NR] = $4 + 0; v[NR] = $5 + 0 }
      END { exit !(NR == 2 && a[1] == t1 + 0 && z[1] == b1 + 0 && v[1] == s1 + 0 && a[2] == t2 + 0 && v[2] == s2 + 0) }' fmi/bitsize.txt ||
      fail "the repeat pass: the README's parts ($top1 to $bot1 with $bs1, from $top2 with $bs2) are not the runs that its line prints"
  fi
  secnum=$(flat <<< "$(section "### Numbers in the data")")
  report=$(grep -oE '" [0-9]+ of [0-9]+ records hold a value that is not a finite number: check the file"' <<< "$secnum" | tr -d '"')
  read -r unknown rows sum < <(grep -oE 'P1Az is null on [0-9]+ of the [0-9]+ rows of its window, the couples add up to [0-9]+' <<< "$secnum" |
    awk '{ print $5, $8, $NF }')
  if [ -z "$report" ] || [ -z "$sum" ]; then
    fail "no load report or sum of the couples of a repeat pass under 'Numbers in the data' in README.md"
  else
    expect_text "the repeat pass, load report" fmi/nan/main.out "$report"
    window=$(grep -A1 -m1 '^ Csize & DC tests$' fmi/nan/main.out | awk 'END { print $NF }')
    total=$(couples fmi/nan/main.out | awk '{ n += $1 } END { print n }')
    inwin=$(awk 'NR > 2 && $1 >= 88.6968 && $1 <= 125.5776 && $5 ~ /NaN/' fmi/nan/mywell.txt | wc -l)
    [ "$window $total $inwin" = "$rows $sum $unknown" ] ||
      fail "the repeat pass: $window rows in the window, couples adding up to $total, $inwin with P1Az unknown; the README says $rows, $sum, $unknown"
  fi
fi

# 5. The axial mean of 400 (Pages of 130): the made-up copy whose breakout is turned to 128 to
# 130 degrees, read from 150 to 159.5 m. The block with K = 2 prints a negative Am1 that is
# the axis Am1 + 180, the average of the angles; the same Am1 with the AzCmax origin at 90.
# The README's example of a negative Am1 is the same axis as the angle it gives beside it.
read -r neg pos < <(grep -oE 'so `-[0-9.]+` for directions of Cmax between 0 and 180 reads `[0-9.]+`' <<< "$(flat <<< "$(section "### Pages of 130 (statistics)")")" |
  tokens | tr '\n' ' ')
if [ -z "$pos" ]; then
  fail "no example of a negative Am1 (so \`-A\` for directions of Cmax between 0 and 180 reads \`B\`) under 'Pages of 130' in README.md"
else
  awk -v a="$neg" -v b="$pos" 'BEGIN { d = b - a - 180; exit !(d < 0.005 && d > -0.005) }' ||
    fail "the README reads an Am1 of $neg as $pos: not the same axis"
fi
mkdir -p axis && awk 'NR > 2 && $1 >= 150 && $1 < 160 { $5 += 73 } 1' made/keep/mywell.txt > axis/mywell.txt
run axis axis $(params 150 159.5 "${par[bs]}" "${par[s1]}") 130 400 99 110 202 90 99 130 400 99 999 999
read -r avg am1 am1b < <(awk '/^ Average +=/ && a == "" { a = $NF } /^ Mean angle \(Am1\) \(degrees\)/ { m[++k] = $NF }
  END { print a, m[1], m[2] }' axis/axis.out)
awk -v a="$avg" -v m="$am1" -v n="$am1b" 'BEGIN { d = m + 180 - a
  exit !(a > 128 && a < 130 && m < 0 && d < 0.5 && d > -0.5 && n == m) }' ||
  fail "400 on a breakout at 128 to 130 degrees: Average $avg, Am1 $am1 (with the AzCmax origin at 90: $am1b)"

# 6. The circles of 140 on a log of 0.1524 m (Where a feature stands on the wall): 860 takes a
# whole number (32.8 brings one error frame and the question again), and the README's
# answers for a label about every 5 m put a circle at every labelled depth: the inner end of
# each depth tick, drawn back to the hole's radius, meets the end of a circle (isometric
# view, Azshift 45, the curves and spikes off). With 801 left at 5 the labels drift from the
# circles.
secwall=$(flat <<< "$(section "#### Where a feature stands on the wall, and its depth")")
read -r rows inc < <(grep -oE '`860` `[0-9]+` and `801` `[0-9.]+`' <<< "$secwall" | tokens | awk 'NR == 2 { r = $0 } NR == 4 { print r, $0 }')
step=$(grep -oE 'on a log of 0\.[0-9]+ m, `860`' <<< "$secwall" | awk '{ print $5 }')
frac=$(grep -oE 'an answer such as [0-9.]+' <<< "$secwall" | awk '{ print $NF }')
if [ -z "$inc" ] || [ -z "$step" ] || [ -z "$frac" ]; then
  fail "no answers for the circles of a log whose step does not divide the increment under 'Where a feature stands on the wall' in README.md"
else
  awk -v r="$rows" -v i="$inc" -v s="$step" -v f="$frac" 'BEGIN { d = i - r * s
    exit !(r == int(5 / s + 0.5) && d < 0.00005 && d > -0.00005 && f + 0 == int(5 / s * 10 + 0.5) / 10) }' ||
    fail "the README's circles: 860 $rows and 801 $inc for a step of $step m and an answer of $frac"
  mkdir -p circles
  awk -v s="$step" 'BEGIN { print "'"'"'step'"'"'"; print "Depth P1Az C1 C2 RB DEVI HAZI"
    for (i = 0; i <= 240; i++) printf "%.4f %.2f 157.00 156.50 %.2f 0.50 150.00\n", 125.73 + s * i, (i * 3) % 360, (i * 3 + 210) % 360 }' > circles/step.txt
  zbot=$(awk -v s="$step" -v r="$rows" 'BEGIN { printf "%.4f", 125.73 + s * 6 * r }')
  { printf ' \n100\n1000\nstep.txt\n99\n99\n1000\n99\n110\n101\n125.73\n102\n%s\n103\n156\n99\n' "$zbot"
    printf '140\n860\n%s\n\n%s\n801\n%s\n800\n125.73\n805\n10\n806\n45\n' "$frac" "$rows" "$inc"
    printf '12\ny\n15\n18\n0.05\n0\n0\n0.05\n0\n0\n901\nn\n902\nn\n903\nn\n100\nn\n3\ncircles.ps\n801\n5\n100\n0\n99\n20\n\n999\n999\n'; } > circles/circles.in
  cp nurex9_ini.txt circles/
  (cd circles && timeout 90 "$bindir/torvanik_ps" < circles.in > circles.out 2>&1)
  expect_status "the circles of 140" $? 0
  # Every line taken, the refused 32.8 leaving no trace but its frame.
  [ "$(grep -c -e 'New value' -e 'HIT RETURN' circles/circles.out)" = "$(($(wc -l < circles/circles.in) - 1))" ] ||
    fail "the circles of 140: $(grep -c -e 'New value' -e 'HIT RETURN' circles/circles.out) answers taken, the file holds $(wc -l < circles/circles.in) lines"
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' circles/circles.out)" = 1 ] &&
    grep -q "^ could not read increment between bit size hole circles$" circles/circles.out &&
    grep -qE "^ Bit size hole increment \.+860 +$rows\$" circles/circles.out ||
    fail "the circles of 140: $frac for 860 is not one error frame and then $rows"
  expect_whole_plot "the circles of 140" circles/circles.ps
  # ticks PS PAGE: for each depth label of the page, how far (in points) the inner end of its
  # tick, drawn back from 1.4 to 1 hole radius, stands from the nearest end of a circle.
  ticks() {
    awk -v p="$2" '/^%%Page:/ { pg = $2 } pg != p { next }
      /^newpath$/ { n = 0; path = 1; next }
      path && / moveto$/ { n = 1; x[1] = $1; y[1] = $2; next }
      path && / lineto$/ { n++; x[n] = $1; y[n] = $2; next }
      /^stroke$/ { path = 0
        if (n == 90) { ex[++e] = x[1]; ey[e] = y[1]; ex[++e] = x[90]; ey[e] = y[90] }
        tick = n == 2; if (tick) { tx = x[1] - (x[2] - x[1]) * 0.4 / 0.12; ty = y[1] - (y[2] - y[1]) * 0.4 / 0.12 }
        next }
      / moveto$/ { next }
      /^\([0-9]+\)/ && tick { lx[++l] = tx; ly[l] = ty; lt[l] = $1; tick = 0 }
      END { for (i = 1; i <= l; i++) { best = -1
              for (j = 1; j <= e; j++) { d = sqrt((ex[j] - lx[i]) ^ 2 + (ey[j] - ly[i]) ^ 2); if (best < 0 || d < best) best = d }
              printf "%s %.3f\n", lt[i], best } }' "$1"
  }
  ticks circles/circles.ps 1 > circles/meet.txt
  ticks circles/circles.ps 2 > circles/drift.txt
  [ "$(wc -l < circles/meet.txt)" -ge 12 ] && awk '$2 > 0.15 { bad++ } END { exit bad > 0 }' circles/meet.txt ||
    fail "the circles of 140 with 860 $rows and 801 $inc: labels and their distance to a circle end (pt): $(flat < circles/meet.txt)"
  [ "$(awk '$2 > 0.3 { n++ } END { print n + 0 }' circles/drift.txt)" -ge 8 ] ||
    fail "the circles of 140 with 801 at 5: the labels do not drift from the circles: $(flat < circles/drift.txt)"
fi

finish
