#!/usr/bin/env bash
# "Number of tested data" of every panel of 120 counts the rows whose test the panel
# decided, kept or rejected: a row that a test cannot decide (an unknown value that it
# reads) is not tested. Checked against the kept and rejected rows of the same test:
# - the couples of 355: each one's tested count is the sum of the eleven retained counts;
# - the categories of 356, 358 and 361: the sum of the eight (seven) retained counts;
# - each test whose kept and rejected rows are drawn on two pages (321/322, 323/324,
#   325/326, 365/366) or two panels of one page (354): both panels' tested count is the
#   sum of their retained counts;
# - every other panel (partial tests, DC threshold series, saturation): the rows whose
#   pair of calipers is known and placed, as the couples of 355 (the tests read nothing
#   else); every tested count is at most the window count, and the window count where
#   every value is known.
# On the small well of four rows whose first two have an unknown P1Az (tested by nothing),
# on the demo well as read (every tested count the window count, as before), and on the
# demo well with unknown values inside the window.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
cp "$root/examples/nurex9_ini.txt" .
pages="321 322 323 324 325 326 350 351 354 355 356 358 361 365 366 332"

# run NAME FILE ZTOP ZBOT: the pages of the list on FILE (type 200); NAME.sum holds one line
# per panel report: command, the two heading lines, tested and retained counts.
run() {
  local name=$1 p first=1
  {
    printf '\n100\n1000\n%s\n99\n99\n1000\n99\n' "$2"
    printf '110\n101\n%s\n102\n%s\n103\n21.6\n99\n120\n' "$3" "$4"
    for p in $pages; do
      if [ $first = 1 ]; then printf '%s\n\n\n' "$p"; first=0; else printf '%s\n0\n' "$p"; fi
    done
    printf '99\n20\n\n9999\n\n'
  } > "$name.in"
  timeout 120 "$bindir/torvanik_ps" < "$name.in" > "$name.out" 2>&1
  expect_status "$name" $? 0
  expect_text "$name" "$name.out" "TERMINATED ON"
  [ "$(grep -c 'HIT RETURN' "$name.out")" = 1 ] || fail "$name: a frame waits for a Return"
  awk '
    /New value = +[0-9]+ *$/ && $NF + 0 >= 300 { cmd = $NF }
    /^ Csize & DC tests$/ { getline; n = $NF }
    { l2 = l1; l1 = p; p = $0 }
    /^ Number of   tested data =/ { h2 = l1; h1 = l2; t = $NF }
    /^ Number of retained data =/ { print cmd "\t" h1 "\t" h2 "\t" t "\t" $NF "\t" n }
  ' "$name.out" > "$name.sum"
  [ -s "$name.sum" ] || fail "$name: no panel report"
}

# check NAME [KNOWN]: the tested counts of NAME.sum against the kept and rejected rows; with
# KNOWN, every tested count is the window count.
check() {
  awk -F'\t' -v name="$1" -v known="${2:-}" '
    function bad(why) { print "FAIL: " name ": " why; nbad++ }
    # The report of the panel whose label (second heading line) is given, on page cmd.
    function find(cmd, label, what,   k) {
      for (k = 1; k <= nr; k++) if (c[k] == cmd && index(l2[k], label) == 2) return what == "t" ? t[k] : m[k]
      bad("no panel \"" label "\" on page " cmd); return -1
    }
    function pair(c1, lab1, c2, lab2,   s) {
      s = find(c1, lab1, "m") + find(c2, lab2, "m")
      if (find(c1, lab1, "t") != s || find(c2, lab2, "t") != s)
        bad(lab1 " / " lab2 ": tested " find(c1, lab1, "t") " and " find(c2, lab2, "t") \
            ", kept and rejected " s)
    }
    { nr++; c[nr] = $1; l1[nr] = $2; l2[nr] = $3; t[nr] = $4; m[nr] = $5; n[nr] = $6
      if ($4 > $6) bad("page " $1 " \"" $3 "\": tested " $4 " of " $6 " window rows")
      if (known && $4 != $6) bad("page " $1 " \"" $3 "\": tested " $4 ", window " $6)
      # 361: the couples with a saturated diameter, then the seven categories.
      couple = $2 ~ /^ [RGES]\+[RGES]/
      if ($1 == 355 || $1 == 356 || $1 == 358 || ($1 == 361 && !couple)) {
        sum[$1] += $5; tst[$1 "/" $4] = 1
      }
      if ($1 == 355) couples = $4
      if ($1 == 332 || $1 == 350 || $1 == 351 || ($1 == 361 && couple)) pairs[nr] = 1 }
    END {
      for (k in pairs) if (t[k] != couples)
        bad("page " c[k] " \"" l2[k] "\": tested " t[k] ", the couples of 355 " couples)
      for (p in sum) {
        for (k in tst) if (index(k, p "/") == 1 && substr(k, length(p) + 2) + 0 != sum[p])
          bad("page " p ": tested " substr(k, length(p) + 2) ", its classes hold " sum[p])
      }
      pair(321, "ASE global test 3 failed", 322, "ASE global test 3 OK")
      pair(321, "Cmin><G:", 322, "Cmin = G:")
      pair(321, "RB Negative test", 322, "RB Positive test")
      pair(321, "|DC| Negative test", 322, "|DC| Positive test")
      pair(323, "ADE global test 3 failed", 324, "ADE global test 3 OK")
      pair(323, "R+x,G+x,S+S:", 324, "E+E or E+S or S+E:")
      pair(325, "ARK < 0 test R+R,R+G,G+x,E+x,S+x:", 326, "ARK possible R+E or R+S:")
      pair(325, "ARK < 0 test (Csize or RBCmax) non ARK", 326, "ARK test OK (R+E or R+S)")
      pair(354, "RB Negative test", 354, "RB Positive test")
      pair(366, "Cmin-BS Negative test", 365, "Cmin-BS  Positive test")
      exit nbad > 0
    }' "$1.sum" || failures=$((failures + 1))
}

# The small well: its first two rows have an unknown P1Az; R+R tested 2, retained 2.
printf "'t'\nDepth P1Az C1 C2 RB DEVI HAZI\n" > t.txt
printf '%s\n' "100 NaN 20 20 0 1 0" "100.5 NaN 20 20 0 1 0" "101 10 20 20 0 1 0" \
  "101.5 10 20 20 0 1 0" >> t.txt
run small t.txt 100 101.5
check small
grep -q -P '^355\t R\+R\t[^\t]*\t2\t2\t4$' small.sum ||
  fail "small: R+R $(grep -P '^355\t R\+R\t' small.sum | cut -f4,5), expected tested 2, retained 2"

# The demo well as read: nothing changes, every tested count is the window count.
cp "$root/examples/demowell.txt" demo.txt
run demo demo.txt 1000 1600
check demo known

# The demo well with unknown values inside the window: P1Az on 50 rows of the 1100 m
# breakout, C1 and C2 on rows of the gauge, RB on 20 rows of the washout, Depth of a row,
# HAZI and DEVI on others, in several spellings.
awk 'NR >= 503 && NR < 553 { $2 = (NR % 2 ? "NaN" : "-Inf") }
  NR == 260 || NR == 1700 { $3 = "1e39" } NR == 270 { $4 = "-nan" }
  NR >= 1003 && NR < 1023 { $5 = "Inf" } NR == 1600 { $1 = "NaN" }
  NR == 280 { $6 = "NaN"; $7 = "inf" } 1' "$root/examples/demowell.txt" > holes.txt
run holes holes.txt 1000 1600
check holes
finish
