#!/usr/bin/env bash
# The whole analysis of one real well log with torvanik_ps, end to end:
#   whole.sh CHECKDIR BINDIR   (run by run_real.sh, with TORVANIK_REAL_DATA set)
# CHECKDIR holds
#   file   the name of the log in the shared real-data folder
#   whole  its reading and borehole parameters (shell assignments, see below)
# The log is read in place (linked into a scratch folder), never copied into the project,
# and nothing of it is printed: only counts, depths and times.
#
# The run: 100 with the log's own column numbers, 110 with the borehole parameters in mm
# and a depth window below the cased hole, 120 with every page command and the full
# output 500, 130 with the caliper and DC histograms set for mm, every statistics page and
# the AzCmax statistics (where the program has them), and 140. The check fails unless
#   - the run exits with status 0 and writes no error frame;
#   - no value falls outside the bins of a statistics histogram;
#   - the depth window holds no null (-999.25) in the columns read: the program knows no
#     missing-value code, so a null inside the window would be analysed as a number;
#   - every data row of the log is read, and the full output holds one row per row read;
#   - every PostScript file passes Ghostscript with the page count it announces, and the
#     statistics plot holds its five pages;
#   - the caliper-size couples and the seven elongation categories each add up to the
#     rows of the depth window.
# It prints the row counts, the category counts and the run time.
set -u
dir=$(cd "$1" && pwd)
bindir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
name=$(basename "$dir")

# run_real.sh has found the real logs and hands their folder over.
real=$TORVANIK_REAL_DATA
log=$(tr -d ' \n' < "$dir/file")

# Parameters of the log (set in CHECKDIR/whole):
#   skip     header lines before the first data row
#   columns  file columns of Depth, P1Az, C1, C2, RB, DEVI and HAZI
#   ztop zbot  the depth window (m)
#   bitsize  the bit size (mm, as the calipers); the other borehole parameters are the
#            program's defaults in mm: C1sat and C2sat 370, Cdiff 29, C-BS -10 and 10
skip='' columns='' ztop='' zbot='' bitsize=''
# shellcheck source=/dev/null
. "$dir/whole"
read -r -a col <<< "$columns"
if [ -z "$skip" ] || [ ${#col[@]} != 7 ] || [ -z "$ztop" ] || [ -z "$zbot" ] || [ -z "$bitsize" ]; then
  echo "$dir/whole: skip, columns (7), ztop, zbot and bitsize are needed"
  exit 1
fi

work=$(mktemp -d)
if [ -n "${TORVANIK_KEEP_WORK:-}" ]; then
  echo "scratch folder kept: $work"
else
  trap 'rm -rf "$work"' EXIT
fi
ln -s "$real/$log" "$work/$log"
cp "$src/examples/nurex9_ini.txt" "$work/"
# Selection files for the overlay pages 360 and 362: three picks inside the window.
for sel in sel_bo sel_pow; do
  {
    echo "'$sel'"
    echo "Depth C1 C2 P1Az RB DEVI HAZI AzCmax"
    for k in 1 2 3; do
      awk -v t="$ztop" -v b="$zbot" -v k="$k" 'BEGIN { printf "%.2f 0 0 0 0 0 0 %d\n", t + k * (b - t) / 4, 30 * k }'
    done
  } > "$work/$sel.txt"
done
fail=0
bad() { echo "FAILED: $*"; fail=1; }

# The log itself: data rows, and nulls in the columns read inside the window.
read -r nrows nnull < <(awk -v skip="$skip" -v t="$ztop" -v b="$zbot" -v cols="$columns" '
  BEGIN { n = split(cols, c, " ") }
  NR > skip {
    sub(/\r$/, "")
    if (NF == 0) next
    rows++
    if ($c[1] + 0 < t || $c[1] + 0 > b) next
    for (k = 1; k <= n; k++) if ($c[k] + 0 == -999.25) { nulls++; break }
  }
  END { print rows + 0, nulls + 0 }' "$work/$log")
[ "$nnull" = 0 ] || bad "$nnull rows of the window $ztop-$zbot m hold a null in the columns read"

# Whether the program's main menu runs the statistics plots (130): its menu then appears.
has130=0
if printf '\n130\n\n99\n9999\n' | (cd "$work" && timeout 60 "$bindir/torvanik_ps") 2>&1 |
   grep -q 'SHOW STATISTICS:'; then
  has130=1
fi
rm -f "$work"/*.ps

# The answers, one per line (an empty line is a Return).
answers() {
  local v
  echo                                     # the start banner
  # 100: read the log as type 200.
  printf '%s\n' 100 1000 "$log"
  # Header lines to skip, no title line, no column-name line: three warnings follow (the
  # title, twice, and the column names), each waiting for Return.
  printf '%s\n' 110 "$skip" 120 0 130 0 99 '' '' ''
  for v in 1 2 3 4 5 6 7; do
    if [ "${col[v - 1]}" != "$v" ]; then
      printf '%s\n' "$v" "${col[v - 1]}" ''  # variable, file column, the names warning
    fi
  done
  printf '%s\n' 99 1000 '' 99              # read (the title warning again), leave
  # 110: borehole parameters in mm.
  printf '%s\n' 110 101 "$ztop" 102 "$zbot" 103 "$bitsize" 104 370 105 370 106 29 \
    107 -10 108 10 99
  # 13: the depth-log axes that carry diameters, set for mm (they start in cm): diameter
  # (4), difference (5), absolute difference (6) and cross-section (15).
  printf '%s\n' 13 20 4 20 100 21 400 22 50 99 5 20 -150 21 150 22 50 99 \
    6 21 150 22 50 99 15 20 -200 21 200 22 50 99 99 99
  # 120: every page (the first one opens log.ps), the exports of 333 and 335 and the
  # selection files of 360 and 362, then the full output, and the plot closed.
  printf '%s\n' 120 101 '' ''
  for v in 301 302 303 304 305 320 321 322 323 324 325 326 332 333 334 335 \
           350 351 353 354 355 356 357 358 359 360 361 362; do
    printf '%s\n' "$v" 0
    case $v in
      333 | 335) printf '%s\n' '' '' ;;
      360 | 362) printf '%s\n' sel_bo.txt 99 99 1000 sel_pow.txt 99 99 1000 ;;
    esac
  done
  printf '%s\n' 500 '' '' 20 '' 99
  # 130: the caliper and DC histograms re-ranged for mm (they start in cm: 0-50 and 0-20)
  # through the histogram set-up 32, then every statistics page into statplot.1.ps, the
  # AzCmax statistics, and the plot closed. Histogram 1 (calipers): bins (110) from 0 to
  # 500 mm (300), 100 bins of 5 mm (400), a major tick every 10 bins (450); histogram 2
  # (DC): 0 to 200 mm, 100 bins of 2 mm, a major tick every 5 bins, a label every 5 ticks
  # (460). The deviation histogram keeps 0-30 degrees.
  if [ "$has130" = 1 ]; then
    printf '%s\n' 130 32 1 110 300 500 400 100 450 10 99 99 \
      2 110 300 200 400 100 450 5 460 5 99 99 99
    printf '%s\n' 100 '' '' 110 0 200 0 210 0 211 0 400 20 '' 99
  fi
  # 140: the wall of the window, scaled to the page, into wellpers.ps.
  printf '%s\n' 140 800 "$ztop" 801 20 805 1 860 20 12 y 15 16 0.06 0 0 0.06 0 0 \
    100 '' '' 20 '' 99
  echo 9999
}
answers > "$work/answers"

cd "$work" || exit 1
t0=$(date +%s.%N)
timeout 600 "$bindir/torvanik_ps" < answers > console.txt 2>&1
st=$?
t1=$(date +%s.%N)
secs=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
[ "$st" = 0 ] || bad "exit status $st, expected 0"
if grep -q '^ \*\*\*  *ERROR  *\*\*\*$' console.txt; then
  bad "the run wrote an error frame:"
  grep -n -A12 '^ \*\*\*  *ERROR  *\*\*\*$' console.txt | grep -v -F "$log" | head -30
fi

# Rows: read, and written to the full output (its data lines begin with a number).
nread=$(awk '/Number of read data =/ { n = $NF } END { print n + 0 }' console.txt)
[ "$nread" = "$nrows" ] || bad "$nread rows read of the $nrows data rows of the log"
full="$log.all.out.txt"
if [ -f "$full" ]; then
  nfull=$(grep -c -E '^[[:space:]]*-?[0-9]+\.[0-9]+' "$full")
  [ "$nfull" = "$nread" ] || bad "$full holds $nfull data rows, $nread were read"
else
  bad "no full output file $full"
fi

# Every caliper, DC and deviation value lies inside the bins of its histogram: a value
# outside them gets a frame with a pause, which would eat the following answers.
if grep -q -i 'histogram bin' console.txt; then
  bad "values fell outside the bins of a statistics histogram:"
  grep -i -A4 'histogram bin' console.txt | grep -v -F "$log" | head -12
fi

# PostScript files: accepted by Ghostscript, with the pages they announce; the statistics
# plot holds the five pages 100, 110, 200, 210 and 211.
expect="log.ps wellpers.ps"
[ "$has130" = 1 ] && expect="$expect statplot.1.ps"
for ps in $expect; do [ -f "$ps" ] || bad "no plot file $ps"; done
pages=""
for ps in *.ps; do
  [ -f "$ps" ] || continue
  said=$(grep -a '^%%Pages:' "$ps" | tail -1 | awk '{ print $2 }')
  if ! drawn=$(bash "$src/tests/support/ps_pages.sh" "$ps"); then
    bad "$ps does not pass Ghostscript"
  elif [ "$drawn" != "$said" ] || [ "$drawn" -lt 1 ]; then
    bad "$ps announces ${said:-no} pages, Ghostscript draws $drawn"
  fi
  pages="$pages $ps $drawn,"
  if [ "$ps" = statplot.1.ps ] && [ "$drawn" != 5 ]; then
    bad "$ps holds $drawn pages, the five statistics pages expected"
  fi
done

# Category counts from the reports of pages 355 (caliper-size couples) and 358 (seven
# elongation categories): code and retained rows, and the rows tested.
counts() {
  awk -v want="$1" '
    /New value = +[0-9]+ *$/ && $NF + 0 >= 100 { cmd = $NF }   # not the new-page answer
    { l3 = l2; l2 = l1; l1 = $0 }
    cmd == want && /Number of   tested data =/ { tested = $NF; code = l3 }
    cmd == want && /Number of retained data =/ {
      gsub(/^ +| +$/, "", code); printf "%s %d ", code, $NF; sum += $NF }
    END { printf "| sum %d of %d\n", sum, tested; if (sum != tested || tested == 0) exit 1 }' console.txt
}
couples=$(counts 355) || bad "the caliper-size couples do not add up to the rows tested: $couples"
cats=$(counts 358) || bad "the elongation categories do not add up to the rows tested: $cats"

# The summary, also kept beside the programs (BINDIR/realdata/NAME.txt) for the CI log.
{
  echo "$name: $log"
  echo "  rows: $nrows data rows, $nread read, window $ztop-$zbot m, bit size $bitsize mm"
  echo "  caliper-size couples: $couples"
  echo "  elongation categories: $cats"
  echo "  plot pages:${pages%,}"
  echo "  statistics plots (130): $([ "$has130" = 1 ] && echo run || echo 'not in this build')"
  echo "  run time: $secs s (exit status $st)"
  [ "$fail" = 0 ] || echo "  FAILED"
} | tee "$work/summary.txt"
mkdir -p "$bindir/realdata" && cp "$work/summary.txt" "$bindir/realdata/$name.txt"
exit $fail
