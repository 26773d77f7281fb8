#!/usr/bin/env bash
# Unknown well values (not finite: NaN, -nan, Inf, -Inf, 1e39 read as an infinity) in the
# statistics of 130: every histogram listing (33) of the pages 200 and 210 (every panel
# of the pages, X-Y and rose) and the AzCmax statistics (400) are those of the same well with the rows deleted, for
# the panels that read the unknown column (directly, or through Cmax, AzCmax, RBCmax and
# DC), and those of the whole well for the others; the listings and 400 say how many
# values they left out; no frame waits for a Return because of them, and no "NaN" or
# "Inf" is printed. A row whose Depth is unknown is on no page: the pages themselves equal
# those of the well without the row.
root=$(cd "$(dirname "$0")/../.." && pwd)
testsupport=$root/tests/support
. "$(dirname "$0")/lib.sh"
mask=$testsupport/mask.sh

# The demo well's rows (file lines): two rows in gauge, the 1120 m breakout, another
# breakout and a row where both calipers read 37 (a tie). Line 4 is data row 2, the second
# depth of the step shown in the page captions.
rows="4 303 603 1503 2403"
spellings=(NaN -nan Inf -Inf 1e39)
columns=(Depth P1Az C1 C2 RB DEVI HAZI)

# run NAME FILE [ZTEST]: the well FILE read as well.txt in a folder NAME of its own, the
# borehole parameters of the README, then in 130 the listing on, the pages 200 and 210
# and 400;
# the plot closed, quit. ZTEST n takes every row (51).
run() {
  local name=$1 file=$2 ztest=${3:-}
  mkdir -p "$name"
  cp "$file" "$name/well.txt"
  cp "$root/examples/nurex9_ini.txt" "$name/"
  {
    printf ' \n100\n1000\nwell.txt\n99\n99\n1000\n99\n'
    printf '110\n101\n1000\n102\n1600\n103\n21.6\n99\n130\n'
    [ -n "$ztest" ] && printf '51\n%s\n' "$ztest"
    printf '33\ny\n200\ny\nstat.ps\n210\n0\n400\n99\n20\n\n999\n999\n'
  } > "$name/answers.txt"
  (cd "$name" && timeout 60 "$bindir/torvanik_ps" < answers.txt > console.txt 2>&1)
  expect_status "$name" $? 0
  # The console without the counts of rows (which differ from the well with rows deleted
  # by design) and without the lines that say how many unknown values were left out.
  # The header lines that the reader shows are the file's own text, as read.
  "$mask" < "$name/console.txt" | awk '/DISPLAYING FILE HEADER/ { skip = 1 }
    !skip { print } /IS REWOUND/ { skip = 0 }' | grep -v -e 'Actually read   :' -e 'Number of read data =' \
    -e 'Currently stored' -e 'nb of data     :' -e 'Number of data = nb of lines' \
    -e 'Total number of data =' -e '|  Final|' -e '^ Number of data = ' -e 'records hold' \
    -e 'Unknown data' > "$name/plain.txt"
}

# tags NAME: for each line of NAME/plain.txt, the x label of the histogram listing
# section it belongs to, "400" inside the AzCmax statistics, "caption" for the depths of
# a page's caption, "-" elsewhere.
tags() {
  awk '
    /^ Depth init = / { print "caption"; next }
    /^ AzCmax statistics$/ { tag = "400" }
    /^ Histogram number   =/ { sec = 1; tag = "?" }
    sec && /^ X axis label       =/ { tag = $5 }
    { print (tag == "" ? "-" : tag) }
    sec && /^ ==============================$/ { sec = 0; tag = "" }
    tag == "400" && /^ Enter/ { tag = "" }
  ' "$1/plain.txt"
}

# expected WHOLE CUT AFFECTED...: the plain console that a well must show whose unknown
# values are read by the panels AFFECTED (x labels, "400" and "caption"): the line of the
# run CUT (the well with the rows deleted) where the line belongs to an affected section,
# that of the run WHOLE (the whole well) elsewhere.
expected() {
  tags "$1" | awk -v want=" ${*:3} " -v whole="$1/plain.txt" -v cut="$2/plain.txt" '
    { getline w < whole; getline c < cut; print (index(want, " " $0 " ") ? c : w) }'
}

# compare NAME WHOLE CUT ROWS AFFECTED...: the run NAME, whose ROWS unknown rows are read
# by the panels AFFECTED, against WHOLE and CUT; its listings and 400 say how many values
# they left out.
compare() {
  local name=$1 whole=$2 cut=$3 nrows=$4
  if ! diff <(expected "$whole" "$cut" "${@:5}") "$name/plain.txt" > "$name.diff"; then
    fail "$name: the statistics differ from those of the well with or without the rows: $(head -8 "$name.diff")"
  fi
  # Every affected listing section, and 400 three times (the standard and the two
  # circular statistics).
  local want=0 l
  for l in "${@:5}"; do
    case $l in
      400) want=$((want + 3)) ;;
      *) want=$((want + $(awk -v l="$l" '/^ X axis label       =/ && $5 == l' "$whole/console.txt" | wc -l))) ;;
    esac
  done
  local got
  got=$(grep -c -e "Unknown data       =$(printf '%8d' "$nrows")" \
    -e "Unknown data left out         =$(printf '%9d' "$nrows")" "$name/console.txt")
  [ "$got" = "$want" ] || fail "$name: $got lines say $nrows values were left out, expected $want"
}

# check_plain NAME WHOLE: no frame (the run NAME waits for a Return only where that of the
# whole well does) and no NaN or Inf printed.
check_plain() {
  local name=$1
  [ "$(grep -c 'HIT RETURN' "$name/console.txt")" = "$(grep -c 'HIT RETURN' "$2/console.txt")" ] ||
    fail "$name: a frame: $(grep -m1 -A14 -E '^ (\*{50}|/{50})$' "$name/console.txt" | grep -v '^ [*/]')"
  if grep -q -E 'NaN|Inf' "$name/plain.txt"; then
    fail "$name: NaN or Inf printed: $(grep -n -m3 -E 'NaN|Inf' "$name/plain.txt")"
  fi
}

printf -v rowlist '%s,' $rows
awk -v r=",$rowlist" 'index(r, "," NR ",") == 0' "$root/examples/demowell.txt" > del.txt
run orig "$root/examples/demowell.txt"
run del del.txt

# One well per column: the five rows unknown in that column, each in another spelling
# (turned with the column, so that every spelling meets a breakout row); and one well with
# every column but Depth unknown in those rows.
affected_all="C1 C2 P1Az HAZI RB DEVI DC_cptd AzCmax[180]_cptd RBCmax[180]_cptd 400"
affected_Depth="$affected_all caption"
affected_P1Az="P1Az AzCmax[180]_cptd 400"
affected_C1="C1 DC_cptd AzCmax[180]_cptd RBCmax[180]_cptd 400"
affected_C2="C2 DC_cptd AzCmax[180]_cptd RBCmax[180]_cptd 400"
affected_RB="RB RBCmax[180]_cptd"
affected_DEVI="DEVI"
affected_HAZI="HAZI"
for c in 0 1 2 3 4 5 6 all; do
  if [ "$c" = all ]; then name=all; cols="2 3 4 5 6 7"; else name=${columns[$c]}; cols=$((c + 1)); fi
  awk -v rows=" $rows " -v cols="$cols" -v sp="${spellings[*]}" '
    BEGIN { ns = split(sp, s, " ") }
    index(rows, " " NR " ") {
      k = 0
      for (j = 1; j <= split(rows, rr, " "); j++) if (rr[j] == NR) k = j
      nc = split(cols, cc, " ")
      for (j = 1; j <= nc; j++) $cc[j] = s[(k + cc[j] + j) % ns + 1]
    }
    { print }' "$root/examples/demowell.txt" > "$name.txt"
  run "$name" "$name.txt"
  check_plain "$name" orig
  eval "aff=\$affected_$name"
  compare "$name" orig del 5 $aff
done

# A row whose Depth is unknown is on no page: the pages equal those of the well without
# it, but for the clock and the number of rows of the data set.
pages() { grep -v -e '^(Run on' -e '^(Number of data:' "$1/stat.ps"; }
diff -q <(pages Depth) <(pages del) > /dev/null ||
  fail "Depth: the pages differ from those of the well without the rows"
expect_whole_plot "all" all/stat.ps

# The first and the last row with an unknown Depth, every row taken (z test off), then
# with the depth window of the README (which reaches the first and the last known depths):
# the first and last depths are the known ones, the rest as the well without those rows;
# the two rows are counted with the window as a row in the middle is: every listing and
# 400 say they left out 2 values.
awk 'NR == 3 { $1 = "-nan" } NR == 3002 { $1 = "1e39" } { print }' \
  "$root/examples/demowell.txt" > edges.txt
awk 'NR != 3 && NR != 3002' "$root/examples/demowell.txt" > edges_del.txt
run edges edges.txt n
run edges_del edges_del.txt n
check_plain edges edges_del
diff -q edges/plain.txt edges_del/plain.txt > /dev/null ||
  fail "edges: the statistics differ from those of the well without the two rows: $(diff edges_del/plain.txt edges/plain.txt | head -8)"
cp -r edges_del edges_cut  # compare reads the whole and the cut run apart
compare edges edges_del edges_cut 2 $affected_all
run edges_window edges.txt
run edges_window_del edges_del.txt
check_plain edges_window edges_window_del
# The search's first row: row 2 of the well (its first known depth), row 1 without row 1.
sed -i '/^ |Initial|    [12]|    1000.200|/d' edges_window/plain.txt edges_window_del/plain.txt
cp -r edges_window_del edges_window_cut
compare edges_window edges_window_del edges_window_cut 2 $affected_all
diff -q <(pages edges) <(pages edges_del) > /dev/null ||
  fail "edges: the pages differ from those of the well without the two rows"

# The statistics fixture of type 200 with the C1 of its first row unknown (z test off):
# the AzCmax of that row (170 degrees with C1) goes nowhere, and 400 counts 11 rows.
fixture=$root/tests/transcripts/stats_pages_type200/files/w200.txt
awk 'NR == 3 { $3 = "NaN" } { print }' "$fixture" > fixture_c1.txt
awk 'NR != 3' "$fixture" > fixture_del.txt
run fixture "$fixture" n
run fixture_del fixture_del.txt n
run fixture_c1 fixture_c1.txt n
check_plain fixture_c1 fixture
compare fixture_c1 fixture fixture_del 1 C1 DC_cptd "AzCmax[180]_cptd" "RBCmax[180]_cptd" 400
expect_text "fixture_c1" fixture_c1/console.txt " Number of data                =       11"

[ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"
finish
