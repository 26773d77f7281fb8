#!/usr/bin/env bash
# The README's own examples, taken from README.md as they stand, run as a reader would run
# them: the answers file for one page on the demo well, the awk line that copies a LAS file
# with its curve names in front of the data (on a small LAS file written here), the line
# that finds where the columns read hold no null, the answers for that copy in mm, and the
# Ghostscript line that renders landscape pages upright and readable, and the axis and
# histogram answers for calipers in mm, and the wall of that copy in perspective. Each
# answers file must be taken line for line (every line answers a question, no frame, exit
# status 0) and leave whole plot files with the pages it announces. Then the recipes whose
# numbers the README states: a pick file of one row for 360, the digits of the depth labels,
# the check and correction of the azimuth curves, the threshold lines, the rotation rates,
# each row's category, RBt 0 and the wall turned towards the reader; each must give what
# the README says it gives.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/readme_text.sh"
pages() { grep -c '^%%Page:' "$1"; }

# 1. One page on one's own file: the demo well.
block "#### One page on your own file" 1 > answers.txt
[ -s answers.txt ] || fail "no answers file under 'One page on your own file' in README.md"
cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" .
timeout 60 "$bindir/torvanik_ps" < answers.txt > console.txt 2>&1
take "one page" answers.txt console.txt $?
expect_whole_plot "one page" couples.ps
[ "$(pages couples.ps)" = 1 ] || fail "one page: couples.ps holds $(pages couples.ps) pages"
expect_text "one page" couples.ps "Command = 355"

# 2. The LAS copy, on a LAS file of a made-up well (CRLF lines, as many LAS files have):
# calipers in mm for a 159 mm bit, nulls in the cased hole above 88 m, a breakout at
# 150-160 m, a slowly turning tool.
awk 'BEGIN {
  o = "\r"
  print "~Version Information" o
  print "VERS .   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0" o
  print "WRAP .   NO  : One line per depth step" o
  print "~Well Information" o
  print "#MNEM.UNIT   DATA   : DESCRIPTION" o
  print "STRT .M      80.0   : Start" o
  print "STOP .M     230.0   : Stop" o
  print "STEP .M       0.5   : Step" o
  print "NULL .     -999.25  : Null value" o
  print "~Curve Information" o
  print "#MNEM.UNIT   API CODE   : CURVE DESCRIPTION" o
  print "DEPT .M                 : Depth" o
  print "GR   .GAPI              : Gamma ray" o
  print "C1   .MM                : Caliper 1" o
  print "C2   .MM                : Caliper 2" o
  print "P1AZ .DEG               : Pad 1 azimuth" o
  print "RB   .DEG               : Relative bearing" o
  print "DEVI .DEG               : Deviation" o
  print "HAZI .DEG               : Hole azimuth" o
  print "~Parameter Information" o
  print "BS   .MM     159.0      : Bit size" o
  print "~Other" o
  print "Made up for the README test." o
  print "~A  DEPT      GR      C1      C2    P1AZ      RB    DEVI    HAZI" o
  for (i = 0; i <= 300; i++) {
    z = 80 + 0.5 * i
    p = (z * 7) % 360
    if (z < 88) {
      printf "%8.2f %7.2f -999.25 -999.25 -999.25 -999.25 -999.25 -999.25%s\n", z, 40 + i % 7, o
      continue
    }
    c1 = 160 + (i % 3) * 0.5; c2 = 159.5 + (i % 2) * 0.5
    if (z >= 150 && z < 160) { c1 = 186; c2 = 160; p = 55 + (i % 3) }
    rb = (p - 150 + 360) % 360
    printf "%8.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f%s\n", z, 40 + i % 7, c1, c2, p, rb, 0.6, 150, o
  }
}' > mywell.las
block "### A LAS file" 1 > copy.sh
[ -s copy.sh ] || fail "no awk line under 'A LAS file' in README.md"
bash copy.sh 2> copy.err || fail "the README's LAS copy line failed: $(cat copy.err)"
[ "$(sed -n 1p mywell.txt)" = "'mywell.las'" ] ||
  fail "LAS copy: title line '$(sed -n 1p mywell.txt)'"
[ "$(sed -n 2p mywell.txt)" = "'DEPT' 'GR' 'C1' 'C2' 'P1AZ' 'RB' 'DEVI' 'HAZI' " ] ||
  fail "LAS copy: name line '$(sed -n 2p mywell.txt)'"
[ "$(tail -n +3 mywell.txt | wc -l)" = 301 ] ||
  fail "LAS copy: $(tail -n +3 mywell.txt | wc -l) data rows, not 301"
[ "$(tail -n +3 mywell.txt)" = "$(sed -n '/^~A/,$p' mywell.las | tail -n +2 | tr -d '\r')" ] ||
  fail "LAS copy: the data rows are not those of the LAS file"

# The line that finds the depths where the columns read hold no null: 88 m (the cased hole
# above holds nulls) to the bottom.
block "### Numbers in the data" 2 > nonull.sh
nonull=$(bash nonull.sh 2>&1)
[ "$nonull" = "no null from 88.00 to 230.00 " ] || fail "the README's null line prints '$nonull'"

# 3. The answers for the copy, in mm: page 355 and the five statistics pages, with the
# curve names on the pages.
block "#### A LAS file in mm: page 355 and every statistics page" 1 > answers-mm.txt
[ -s answers-mm.txt ] || fail "no answers file under 'A LAS file in mm' in README.md"
timeout 90 "$bindir/torvanik_ps" < answers-mm.txt > console-mm.txt 2>&1
take "LAS in mm" answers-mm.txt console-mm.txt $?
expect_whole_plot "LAS in mm" mywell355.ps
expect_whole_plot "LAS in mm" mywellstats.ps
[ "$(pages mywell355.ps)" = 1 ] || fail "LAS in mm: mywell355.ps holds $(pages mywell355.ps) pages"
[ "$(pages mywellstats.ps)" = 5 ] ||
  fail "LAS in mm: mywellstats.ps holds $(pages mywellstats.ps) pages, not 5"
expect_text "LAS in mm" mywell355.ps "Command = 355"
for name in C1 C2 HAZI; do expect_text "LAS in mm" mywellstats.ps "($name)"; done
expect_no_text "LAS in mm" mywellstats.ps "File.col."
# The breakout (C1 186, C2 160 mm: Cmax elongated, Cmin at gauge) classified as such on
# page 355 of a 159 mm bit: its 20 rows are G+E, every other open-hole row G+G.
couples=$(awk '
  { l3 = l2; l2 = l1; l1 = $0 }
  /Number of   tested data =/ { code = l3; gsub(/ /, "", code) }
  /Number of retained data =/ && $NF > 0 { printf "%s=%d ", code, $NF }' console-mm.txt)
[ "$couples" = "G+G=241 G+E=20 " ] || fail "LAS in mm: caliper-size couples $couples"

# 4. The Ghostscript line of the README renders a landscape page upright and large enough to
# read: wider than high, at least 100 dots per inch (the header text cannot be read at 60),
# and the right way up. For the way up the same line writes a plain pixel map (PPM) in place
# of the PNG, whose pixels the shell can read: the C1 and C2 curves, the only coloured ink of
# page 355, lie in its caliper panel at the left edge of an upright page, and at the right
# edge of a page turned upside down.
if command -v gs >/dev/null && [ -s couples.ps ]; then
  block "### Viewing the pages" 1 > view.sh
  cp couples.ps log.ps
  bash view.sh > view.out 2>&1 || fail "the README's Ghostscript line failed: $(cat view.out)"
  if [ -s page-01.png ]; then
    read -r w h < <(od -An -tu1 -j16 -N8 page-01.png |
      awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$w" -gt "$h" ] || fail "the README's Ghostscript line renders a page ${w}x$h, not upright"
    # A4 is 11.69 inches long.
    [ $((w > h ? w : h)) -ge 1169 ] ||
      fail "the README's Ghostscript line renders a page ${w}x$h: too small to read"
  else
    fail "the README's Ghostscript line wrote no page-01.png"
  fi
  sed -e 's/-sDEVICE=png16m/-sDEVICE=ppmraw/' -e 's/page-%02d\.png/page-%02d.ppm/' view.sh > view-ppm.sh
  if ! grep -q 'ppmraw' view-ppm.sh || ! grep -q 'page-%02d\.ppm' view-ppm.sh; then
    fail "the README's Ghostscript line has no -sDEVICE=png16m and page-%02d.png to turn into a PPM"
  elif ! bash view-ppm.sh > view-ppm.out 2>&1 || [ ! -s page-01.ppm ]; then
    fail "the README's Ghostscript line with a PPM failed: $(cat view-ppm.out)"
  else
    # The PPM header: P6, comment lines, width and height, the largest value; then 3 bytes a
    # pixel, rows from the top.
    off=0 n=0 pw=0 ph=0
    while IFS= read -r line; do
      off=$((off + ${#line} + 1))
      case $line in \#*) continue ;; esac
      n=$((n + 1))
      [ $n = 2 ] && read -r pw ph <<< "$line"
      [ $n = 3 ] && break
    done < <(LC_ALL=C head -c 512 page-01.ppm | LC_ALL=C tr -c '\n -~' '?')
    # Coloured pixels (channels far apart) by third of the page width.
    read -r left middle right < <(od -An -v -tu1 -j "$off" page-01.ppm | awk -v w="$pw" '
      { for (i = 1; i <= NF; i++) {
          c[k % 3] = $i
          if (k % 3 == 2) {
            lo = c[0]; hi = c[0]
            for (j = 1; j < 3; j++) { if (c[j] < lo) lo = c[j]; if (c[j] > hi) hi = c[j] }
            if (hi - lo > 96) { x = ((k - 2) / 3) % w; t[int(3 * x / w)]++ }
          }
          k++ } }
      END { print t[0] + 0, t[1] + 0, t[2] + 0 }')
    if [ "${left:-0}" -lt 100 ] || [ $((middle + right)) -gt $((left / 20)) ]; then
      fail "the README's Ghostscript line: the coloured curves lie left/middle/right $left/$middle/$right (${pw}x$ph): the page is not the right way up"
    fi
  fi
fi

# 5. The axis answers of "Calipers in mm" (the DC labels, the axes of a log in inches), "Depths
# on the pages" (a smaller depth increment, a digit in the depth labels) and "Pages of 120"
# (the rotation axis), each run as it stands: every answer taken, and the last showing of
# each axis's set-up holds each value given, at the item it was given to.
for h in "### Calipers in mm" "### Depths on the pages" "### Pages of 120 (analysis and depth plots)"; do
  n=$(section "$h" | flat | grep -oE '`13` `20`( `-?[0-9.]+`)+' | tee -a axis-answers.txt | wc -l)
  [ "$n" -ge 1 ] || fail "no axis answers (\`13\` \`20\` ...) under '$h' in README.md"
done
k=0
while read -r seq; do
  k=$((k + 1))
  { echo; echo "$seq" | tr -d '`' | tr ' ' '\n'; printf '999\n999\n'; } > axes-$k.txt
  timeout 60 "$bindir/torvanik_ps" < axes-$k.txt > axes-$k.out 2>&1
  take "axis answers $seq" axes-$k.txt axes-$k.out $?
  # 13, 20, then each axis: its number, item and value up to the 99 that leaves it; a 99 in
  # place of an axis number leaves the list. An item line of the set-up ends with ".ITEM"
  # and the value.
  while read -r axis item value; do
    shown=$(awk -v a="$axis" -v it="$item" '/SETTING UP AXIS #/ { cur = $NF }
      cur == a && NF > 1 && $(NF - 1) ~ ("[.]" it "$") { v = $NF } END { print v }' axes-$k.out)
    awk -v a="$shown" -v b="$value" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }' ||
      fail "axis answers $seq: axis $axis item $item shows '$shown', not $value"
  done < <(echo "$seq" | tr -d '`' | awk '{ i = 3
    while (i <= NF && $i != 99) {
      a = $i; i++
      while (i < NF && $i != 99) { print a, $i, $(i + 1); i += 2 }
      i++ } }')
done < axis-answers.txt

# 6. The histogram answers of "Calipers in mm" (`130` `32` ...): the first, for calipers in
# mm, stands in the answers for the LAS copy in mm, which ran above without a frame, and
# there each histogram it sets up ends with the value given at each item (the last bin
# set-up shown for it). The second, for a log in inches, runs in 17.
# hist_set WHAT SEQ CONSOLE: each item value of the histogram answers SEQ (130 32, then for
# each histogram: its number, 110, item value pairs, 99 99; 99 leaves) is the last that the
# console shows for that histogram and item.
hist_set() {
  awk '
    /^ Histogram nb            :/ { nb = $NF }
    nb != "" && /^ (value mini|value maxi|nb of bins|bins within major tics|major intervals between labels) \./ &&
      match($0, /\.(200|300|400|450|460) +-?[0-9.]+$/) {
      split(substr($0, RSTART + 1), f, " "); last[nb " " f[1]] = f[2] }
    END { for (k in last) print k, last[k] }' "$3" > hist-shown.txt
  local nb item value shown
  while read -r nb item value; do
    shown=$(awk -v k="$nb $item" '$1 " " $2 == k { print $3 }' hist-shown.txt)
    awk -v a="$shown" -v b="$value" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }' ||
      fail "$1: histogram $nb item $item shows '$shown', not $value"
  done < <(awk '{ i = 3
    while (i <= NF && $i != 99) {
      nb = $i; i += 2
      while (i < NF && $i != 99) { print nb, $i, $(i + 1); i += 2 }
      i += 2 } }' <<< "$2")
}
section "### Calipers in mm" | flat | grep -oE '`130` `32`( `-?[0-9.]+`)+' | tr -d '`' > hist-answers.txt
if [ "$(wc -l < hist-answers.txt)" != 2 ]; then
  fail "not two histogram answers (\`130\` \`32\` ...) under 'Calipers in mm' in README.md"
else
  seq=$(sed -n 1p hist-answers.txt)
  tr ' ' '\n' <<< "$seq" > hist-lines.txt
  n=$(wc -l < hist-lines.txt)
  awk -v n="$n" 'NR == FNR { want[NR] = $0; next }
    { line[FNR] = $0 }
    END { for (s = 1; s + n - 1 <= FNR; s++) {
            ok = 1
            for (k = 1; k <= n && ok; k++) if (line[s + k - 1] != want[k]) ok = 0
            if (ok) exit 0 }
          exit 1 }' hist-lines.txt answers-mm.txt ||
    fail "the histogram answers '$seq' are not lines of the answers for the LAS copy in mm"
  hist_set "histogram answers in mm" "$seq" console-mm.txt
fi

# 7. Thresholds for another hole, on the copy in mm: the README's line for the largest C1
# and its rows prints what the README says, and Cdiff as the README changes it between two
# pages of 357 (`50` `106` ... `99`) takes the ASE count from 0 (the default 29 mm, above
# the breakout's |C1 - C2| of 26 mm) to the 20 rows of the breakout.
section=$(section "### Thresholds for another hole")
maxline=$(grep -oE "\`awk 'NR > 2 [^\`]*mywell\.txt\`" <<< "$section" | tr -d '\`')
if [ -z "$maxline" ]; then
  fail "no awk line for the largest C1 under 'Thresholds for another hole' in README.md"
else
  said=$(grep -oE 'it prints `[^`]*`' <<< "$section" | sed -e 's/^it prints `//' -e 's/`$//')
  got=$(bash -c "$maxline" 2>&1)
  [ -n "$said" ] && [ "$got" = "$said" ] ||
    fail "the README's line for the largest C1 prints '$got', the README says '$said'"
fi
cdiff=$(flat <<< "$section" | grep -oE '`50` `106` `[0-9.]+` `99`' | tr -d '`')
if [ -z "$cdiff" ]; then
  fail "no Cdiff answers (\`50\` \`106\` ...) under 'Thresholds for another hole' in README.md"
else
  { sed -n '1,34p' answers-mm.txt; printf '120\n357\nn\n3\ncdiff.ps\n'
    tr ' ' '\n' <<< "$cdiff" | sed '/^$/d'; printf '357\n0\n99\n20\n\n999\n999\n'; } > answers-cdiff.txt
  timeout 90 "$bindir/torvanik_ps" < answers-cdiff.txt > console-cdiff.txt 2>&1
  take "Cdiff" answers-cdiff.txt console-cdiff.txt $?
  ase=$(awk '{ l3 = l2; l2 = l1; l1 = $0 }
    /Number of   tested data =/ { code = l3; gsub(/ /, "", code) }
    /Number of retained data =/ && code == "ASE" { printf "%d ", $NF }' console-cdiff.txt)
  [ "$ase" = "0 20 " ] || fail "Cdiff: ASE rows on the two pages of 357: '$ase', not '0 20 '"
fi

# 8. The wall of a log in mm (140): the README's answers on the copy in mm draw two pages
# (isometric, natural perspective) whose wall is on the page, not only their header. The
# C1 curve is the only red ink of a perspective page: each page, rendered upright, holds
# red pixels over a good part of its height. The same answers without the settings that
# scale the wall (12, 800, 801, 805, 806, 860: the README says the page then holds only its
# header) draw no red pixel at all, which also shows that the count sees a missing wall.
# render FILE FIRST LAST: the pages FIRST to LAST of the file rendered upright at 30 dots
# per inch into ink-1.ppm, ink-2.ppm, ...; false when Ghostscript fails.
render() {
  rm -f ink-*.ppm
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r30 -sPAPERSIZE=a4 -dFirstPage="$2" \
    -dLastPage="$3" -sOutputFile=ink-%d.ppm -c '<</Orientation 3>> setpagedevice' -f "$1" \
    > ink.out 2>&1
}
# ppm_red PPM: the width and height of the image, then the column and row (from the top) of
# each of its red pixels.
ppm_red() {
  if [ ! -s "$1" ]; then
    echo "0 0"
    return
  fi
  local off=0 n=0 w=0 h=0 line
  while IFS= read -r line; do
    off=$((off + ${#line} + 1))
    case $line in \#*) continue ;; esac
    n=$((n + 1))
    [ $n = 2 ] && read -r w h <<< "$line"
    [ $n = 3 ] && break
  done < <(LC_ALL=C head -c 512 "$1" | LC_ALL=C tr -c '\n -~' '?')
  echo "$w $h"
  od -An -v -tu1 -j "$off" "$1" | awk -v w="$w" '
    { for (i = 1; i <= NF; i++) {
        c[k % 3] = $i
        if (k % 3 == 2 && c[0] > 200 && c[1] < 100 && c[2] < 100) print ((k - 2) / 3) % w, int(((k - 2) / 3) / w)
        k++ } }'
}
# red_pixels FILE PAGE: ppm_red of the page. red_ink FILE PAGE: red_summary of its red
# pixels, "pixels top bottom height x" (x their mean column, as a share of the width).
red_pixels() { render "$1" "$2" "$2"; ppm_red ink-1.ppm; }
red_ink() { red_pixels "$1" "$2" | red_summary; }
red_summary() {
  awk 'NR == 1 { w = $1; h = $2; next }
    { n++; sx += $1; if (top == "" || $2 < top) top = $2; if ($2 > bottom) bottom = $2 }
    END { printf "%d %d %d %d %.3f\n", n, (n ? top : -1), (n ? bottom : -1), h, (n ? sx / n / w : -1) }'
}
block "#### The wall of a log in mm" 1 > answers-wall.txt
if [ ! -s answers-wall.txt ]; then
  fail "no answers file under 'The wall of a log in mm' in README.md"
elif ! command -v gs >/dev/null; then
  fail "the wall of a log in mm: Ghostscript is needed to look at the pages"
else
  timeout 90 "$bindir/torvanik_ps" < answers-wall.txt > console-wall.txt 2>&1
  take "wall in mm" answers-wall.txt console-wall.txt $?
  expect_whole_plot "wall in mm" mywellpers.ps
  [ "$(pages mywellpers.ps)" = 2 ] || fail "wall in mm: mywellpers.ps holds $(pages mywellpers.ps) pages, not 2"
  expect_text "wall in mm" mywellpers.ps "Depth init = 140.00 final = 170.00"
  expect_text "wall in mm" mywellpers.ps "BS = 159.000"
  render mywellpers.ps 1 2
  for p in 1 2; do
    read -r n top bottom h _ < <(ppm_red ink-$p.ppm | red_summary)
    # The wall runs down about 12 cm of the 21 cm page: a third of the height at least.
    if [ "$n" -lt 150 ] || [ $((bottom - top)) -lt $((h / 3)) ]; then
      fail "wall in mm: page $p holds $n red pixels from row $top to $bottom of $h: no wall drawn"
    fi
  done
  # Without the settings that scale the wall: lines 30 to 49 (12 ... 860 10) left out.
  sed -n '30p;49p' answers-wall.txt | tr '\n' ' ' > scaling-ends.txt
  if [ "$(cat scaling-ends.txt)" != "12 10 " ] || [ "$(sed -n 48p answers-wall.txt)" != 860 ]; then
    fail "wall in mm: lines 30 to 49 of the answers are not the scaling settings 12 ... 860 10"
  else
    sed -e '30,49d' -e 's/^mywellpers\.ps$/defaultwall.ps/' answers-wall.txt > answers-default.txt
    timeout 90 "$bindir/torvanik_ps" < answers-default.txt > console-default.txt 2>&1
    take "wall in mm, start values" answers-default.txt console-default.txt $?
    expect_whole_plot "wall in mm, start values" defaultwall.ps
    render defaultwall.ps 1 2
    for p in 1 2; do
      read -r n top bottom h _ < <(ppm_red ink-$p.ppm | red_summary)
      [ "$n" = 0 ] || fail "wall in mm with the start values: page $p holds $n red pixels, not only its header"
    done
  fi
fi

# The recipes below read their numbers from the README's text (tokens, fenced, said).
demo_head() {
  printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n%s\n102\n%s\n103\n21.6\n99\n' "$1" "$2"
}

# 9. Pages 360 and 362 with a pick file of one row (Pages of 120): the README's file and its
# answers with the display lowered take every line, meet the one frame the README tells of
# and draw the row as BO and as POW. Left as it stands, the set-up brings the retry menu,
# whose default asks for another file: one of two rows then reads without a frame.
sec120=$(section "### Pages of 120 (analysis and depth plots)")
block "### Pages of 120 (analysis and depth plots)" 1 > pick.txt
joined=$(flat <<< "$sec120")
bo=$(grep -oE '((`[^`]*`|\(empty\)),? )+read it as BO' <<< "$joined" | tokens)
pow=$(grep -oE '((`[^`]*`|\(empty\)),? )+without a frame' <<< "$joined" | tokens)
if [ "$(wc -l < pick.txt)" != 3 ] || [ -z "$bo" ] || [ -z "$pow" ]; then
  fail "pick file: no file of 3 lines, or no answers for BO and POW, under 'Pages of 120' in README.md"
else
  { demo_head 1000 1600; printf '120\n360\nn\n3\npick.ps\n'; echo "$bo"; echo "$pow"
    printf '99\n20\n\n999\n999\n'; } > pick.in
  timeout 60 "$bindir/torvanik_ps" < pick.in > pick.out 2>&1
  expect_status "pick file" $? 0
  [ "$(wc -l < pick.in)" = "$(grep -c -e 'New value' -e 'HIT RETURN' pick.out)" ] ||
    fail "pick file: $(grep -c -e 'New value' -e 'HIT RETURN' pick.out) answers taken, the file holds $(wc -l < pick.in) lines"
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' pick.out)" = 1 ] ||
    fail "pick file: $(grep -c '===> HIT RETURN TO CONTINUE' pick.out) frames waited for a Return, not 1"
  [ "$(grep -c '^ Number of data to plot = *1$' pick.out)" = 2 ] ||
    fail "pick file: BO and POW do not each draw the one row"
  expect_whole_plot "pick file" pick.ps
  { sed -n 3p pick.txt | awk '{ $1 += 10; $8 += 1 } 1'; } > row2.txt
  cat pick.txt row2.txt > pick2.txt
  { demo_head 1000 1600; printf '120\n360\nn\n3\npick2.ps\npick.txt\n\n99\n\n\npick2.txt\n99\n99\n1000\n'
    printf 'pick2.txt\n99\n99\n1000\n99\n20\n\n999\n999\n'; } > pick2.in
  timeout 60 "$bindir/torvanik_ps" < pick2.in > pick2.out 2>&1
  expect_status "pick file left as it stands" $? 0
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' pick2.out)" = 2 ] ||
    fail "pick file left as it stands: $(grep -c '===> HIT RETURN TO CONTINUE' pick2.out) frames, not 2"
  [ "$(grep -c '^ Number of data to plot = *2$' pick2.out)" = 2 ] ||
    fail "pick file of two rows: BO and POW do not each draw its two rows"
  while IFS= read -r t; do
    [ -n "$t" ] || continue
    grep -qF -- "$t" pick.out pick2.out || fail "pick file: the README quotes '$t', which no run printed"
  done < <(awk '/^Without picks of breakouts/ { on = 1 } on && /^$/ { exit } on' <<< "$sec120" |
    flat | grep -oE '"[^"]+"' | tr -d '"')
fi

# 10. The labels of the depth axis (Depths on the pages): with 0 digits, the integer parts the
# README gives; with the README's answers for one digit, the depths it gives.
secd=$(section "### Depths on the pages")
joined=$(flat <<< "$secd")
read -r ztop zbot < <(grep -oE 'Ztop [0-9.]+ and Zbot [0-9.]+ give the labels' <<< "$joined" | awk '{ print $2, $5 }')
labels0=$(grep -oE 'give the labels `[^`]*` and `[^`]*`' <<< "$joined" | tokens | tr '\n' ' ')
digits=$(grep -oE '`13` `20` `1` `24` `[0-9]+` `99` `99` `99`' <<< "$joined" | tokens)
labels1=$(grep -oE 'the same labels read `[^`]*` and `[^`]*`' <<< "$joined" | tokens | tr '\n' ' ')
# depth_labels PS: the labels of the file that are numbers between Ztop and Zbot.
depth_labels() {
  grep -oE '\(-?[0-9]+(\.[0-9]+)?\)' "$1" | tr -d '()' |
    awk -v a="$ztop" -v b="$zbot" '$1 + 0 >= a - 1 && $1 + 0 <= b + 1' | sort -u | tr '\n' ' '
}
if [ -z "$zbot" ] || [ -z "$labels0" ] || [ -z "$digits" ] || [ -z "$labels1" ]; then
  fail "no decimals example (Ztop, Zbot, the labels, \`13\` \`20\` \`1\` \`24\` ...) under 'Depths on the pages'"
else
  for k in 0 1; do
    { demo_head "$ztop" "$zbot"; [ $k = 1 ] && echo "$digits"
      printf '120\n355\nn\n3\ndepth%s.ps\n99\n20\n\n999\n999\n' $k; } > depth$k.in
    timeout 60 "$bindir/torvanik_ps" < depth$k.in > depth$k.out 2>&1
    take "depth labels, $k digits" depth$k.in depth$k.out $?
  done
  [ "$(depth_labels depth0.ps)" = "$labels0" ] ||
    fail "depth labels with 0 digits: the page reads '$(depth_labels depth0.ps)', the README '$labels0'"
  [ "$(depth_labels depth1.ps)" = "$labels1" ] ||
    fail "depth labels with 1 digit: the page reads '$(depth_labels depth1.ps)', the README '$labels1'"
fi

# 11. C1, C2 and the azimuth curves: the check of P1Az - HAZI - RB prints what the README says
# on the copy; on a copy whose P1Az is turned by the README's offset it finds that offset, the
# README's correction takes it back, and the offset turns the mean AzCmax of the breakout
# (400) as the README says.
secaz=$(section "### C1, C2 and the azimuth curves")
fenced "### C1, C2 and the azimuth curves" 1 > offset.sh
want=$(said "$secaz" '[0-9]+ rows: P1Az - HAZI - RB =')
correct=$(said "$secaz" 'awk -v c=5 -v add=')
if [ ! -s offset.sh ] || [ -z "$want" ] || [ -z "$correct" ]; then
  fail "no check, result or correction under 'C1, C2 and the azimuth curves' in README.md"
else
  got=$(bash offset.sh 2>&1)
  [ "$got" = "$want" ] || fail "the offset check prints '$got', the README says '$want'"
  add=$(grep -oE 'add=-?[0-9.]+' <<< "$correct" | cut -d= -f2)
  mkdir -p turned && awk -v a="$add" 'NR > 2 && $5 != -999.25 { $5 = ($5 - a + 360) % 360 } 1' mywell.txt > turned/mywell.txt
  (cd turned && bash ../offset.sh) > turned.txt 2>&1
  grep -q "= $(awk -v a="$add" 'BEGIN { print (-a + 360) % 360 }'), " turned.txt ||
    fail "the offset check on P1Az turned by ${add#-}: '$(cat turned.txt)'"
  (cd turned && bash -c "$correct" && sed 's/mywell\.txt/mywell-az.txt/' ../offset.sh | bash) > back.txt 2>&1
  [ "$(cat back.txt)" = "$want" ] || fail "the README's correction leaves '$(cat back.txt)'"
  read -r off turn < <(grep -oE '\([0-9]+ turns them by -?[0-9]+ degrees' <<< "$(flat <<< "$secaz")" |
    awk '{ print substr($1, 2), $5 }')
  if [ -z "$turn" ]; then
    fail "no '(N turns them by M degrees' under 'C1, C2 and the azimuth curves' in README.md"
  else
    mkdir -p off && awk -v a="$off" 'NR > 2 && $5 != -999.25 { $5 = ($5 + a) % 360 } 1' mywell.txt > off/mywell.txt
    for d in . off; do
      { sed -n '1,16p' answers-mm.txt; printf '110\n101\n150\n102\n159.5\n103\n159\n99\n130\n400\n99\n999\n999\n'; } > $d/stat.in
      (cd $d && timeout 60 "$bindir/torvanik_ps" < stat.in > stat.out 2>&1)
    done
    mean() { grep -m1 'Mean angle (Am0) (degrees)' "$1" | awk '{ print $NF }'; }
    awk -v a="$(mean stat.out)" -v b="$(mean off/stat.out)" -v t="$turn" 'BEGIN {
      d = b - a - t; d -= 180 * int(d / 180); if (d > 90) d -= 180; if (d < -90) d += 180
      exit !(a != "" && b != "" && d < 0.1 && d > -0.1) }' ||
      fail "P1Az turned by $off: the mean AzCmax goes from $(mean stat.out) to $(mean off/stat.out), not by $turn"
  fi
fi

# 12. Thresholds for another hole: the percentiles of |C1 - C2| and the share of readings in
# the gauge band print what the README says on the copy; the line for the depths where the bit
# size changes prints the first and the last depth of each size of a small file.
secth=$(section "### Thresholds for another hole")
for k in 1 2; do fenced "### Thresholds for another hole" $k > thr$k.sh; done
for pair in "1|[0-9]+ rows: median" "2|[0-9]+ of [0-9]+ readings"; do
  k=${pair%%|*}
  want=$(said "$secth" "${pair#*|}")
  got=$(bash thr$k.sh 2>&1)
  [ -n "$want" ] && [ "$got" = "$want" ] ||
    fail "Thresholds, line $k: it prints '$got', the README says '$want'"
done
bsline=$(said "$secth" "awk -v c=2 'NR > 2 ")
mkdir -p bs && printf "'t'\nD BS\n80 251\n85 251\n88.5 159\n90 159\n125.5 156\n130 156\n" > bs/mywell.txt
got=$(cd bs && bash -c "$bsline" 2>&1 | tr '\n' ';')
[ "$got" = "from 80 to 85: 251;from 88.5 to 90: 159;from 125.5 to 130: 156;" ] ||
  fail "the README's line for the bit size prints '$got'"

# 13. The rotation rates (Pages of 120): the README's line prints on the demo well what the
# README says; the axis answers that follow it ran in 5.
block "### Pages of 120 (analysis and depth plots)" 2 > rot.sh
want=$(said "$sec120" 'Rot_rate over')
got=$(bash rot.sh 2>&1)
[ -n "$want" ] && [ "$got" = "$want" ] || fail "the rotation line prints '$got', the README says '$want'"

# 14. Each row's couple and category (What the labels mean): the README's line, on the copy,
# counts what the console of 355 and 356 counts with the same borehole parameters.
fenced "### What the labels mean" 1 > cat.sh
countline=$(said "$(section "### What the labels mean")" "awk '{ n\\[\\\$3\\]\\+\\+ }")
if [ ! -s cat.sh ] || [ -z "$countline" ]; then
  fail "no line for each row's category under 'What the labels mean' in README.md"
else
  bash cat.sh 2> cat.err || fail "the README's category line failed: $(cat cat.err)"
  v() { grep -oE -- "-v $1=-?[0-9.]+" cat.sh | cut -d= -f2; }
  { sed -n '1,16p' answers-mm.txt
    printf '110\n101\n%s\n102\n%s\n103\n%s\n104\n%s\n105\n%s\n106\n%s\n107\n%s\n108\n%s\n109\n%s\n99\n' \
      "$(v top)" "$(v bot)" "$(v bs)" "$(v s1)" "$(v s2)" "$(v cd)" "$(v lo)" "$(v hi)" "$(v rbt)"
    printf '120\n355\nn\n3\ncat.ps\n356\n0\n99\n20\n\n999\n999\n'; } > cat.in
  timeout 60 "$bindir/torvanik_ps" < cat.in > cat.out 2>&1
  take "categories" cat.in cat.out $?
  mine=$( { awk '$2 != "none" { print $2 }' mywell-cat.txt; bash -c "$countline" | awk '{ for (i = 1; i <= $2; i++) print $1 }'; } |
    sort | uniq -c | awk '{ print $2 "=" $1 }' | sort)
  [ -n "$mine" ] && [ "$mine" = "$(counts cat.out)" ] ||
    fail "categories: the README's line counts '$(flat <<< "$mine")', the console '$(counts cat.out | tr '\n' ' ')'"
fi

# 15. RBt 0 on the demo well (Thresholds): the key seat's rows become ASE and no row is AEK.
rows=$(grep -oE 'RBt 0 makes the [0-9]+ rows' <<< "$(flat <<< "$secth")" | awk '{ print $5 }')
{ demo_head 1000 1600; printf '120\n356\nn\n3\nrbt.ps\n50\n109\n0\n99\n356\n0\n99\n20\n\n999\n999\n'; } > rbt.in
timeout 60 "$bindir/torvanik_ps" < rbt.in > rbt.out 2>&1
take "RBt 0" rbt.in rbt.out $?
read -r ase10 ase0 < <(awk '{ l3 = l2; l2 = l1; l1 = $0 } /Number of   tested data =/ { code = l3; gsub(/ /, "", code) }
  /Number of retained data =/ && code == "ASE" { printf "%d ", $NF }' rbt.out)
aek0=$(awk '{ l3 = l2; l2 = l1; l1 = $0 } /Number of   tested data =/ { code = l3; gsub(/ /, "", code) }
  /Number of retained data =/ && code == "AEK" { n = $NF } END { print n }' rbt.out)
[ -n "$rows" ] && [ "$((ase0 - ase10))" = "$rows" ] && [ "$aek0" = 0 ] ||
  fail "RBt 0 on the demo well: ASE from $ase10 to $ase0 and $aek0 AEK rows; the README says $rows rows become ASE"

# 16. The wall of a log in mm faces its breakout towards the reader: drawn alone (Ztop and Zbot
# at the breakout, 150 to 159.5 m), its red ink stands in the middle of the isometric page,
# the wall's axis (15 cm of the 29.7 cm page).
if [ -s answers-wall.txt ] && command -v gs >/dev/null; then
  sed -e '19s/.*/150/' -e '21s/.*/159.5/' -e 's/^mywellpers\.ps$/facing.ps/' answers-wall.txt > facing.in
  timeout 90 "$bindir/torvanik_ps" < facing.in > facing.out 2>&1
  take "wall facing the reader" facing.in facing.out $?
  read -r n _ _ _ x < <(red_ink facing.ps 1)
  awk -v n="$n" -v x="$x" 'BEGIN { exit !(n > 50 && x > 15 / 29.7 - 0.03 && x < 15 / 29.7 + 0.03) }' ||
    fail "the wall of a log in mm: the breakout's $n red pixels stand at $x of the page width, not in the middle"
fi
# The recipes for a log in feet and inches, run on myfeet.txt: the copy in mm with its depths
# in feet and its calipers in inches (the rows of a 6.26 in hole, the breakout from 492 to
# 525 ft, C1 7.32 in and C2 6.30 in). feet_inches IN OUT COLS: IN (two header lines) with
# file column 1, the depth, times 3.2808 and the columns COLS divided by 25.4; the LAS null
# stays as it is.
feet_inches() {
  awk -v cols="$3" 'BEGIN { n = split(cols, c, " ") }
    NR <= 2 { print; next }
    { if ($1 != -999.25) $1 = sprintf("%.4f", $1 * 3.2808)
      for (k = 1; k <= n; k++) if ($c[k] != -999.25) $c[k] = sprintf("%.4f", $c[k] / 25.4)
      print }' "$1" > "$2"
}
feet_inches mywell.txt myfeet.txt "3 4"
# The answers that read the copy in feet and inches (those of the copy in mm).
feet_head() { sed -n '1,16p' answers-mm.txt | sed 's/^mywell\.txt$/myfeet.txt/'; }
sechole=$(flat <<< "$secth")
secmm=$(section "### Calipers in mm")
ftaxes=$(flat <<< "$secmm" | grep -oE '`13` `20` `4` `20`( `-?[0-9.]+`)+' | tr -d '`')
fthist=$(sed -n 2p hist-answers.txt)

# 17. A log in feet and inches, pages 101, 302, 320 and 356, then 100 and 110 of 130, with
# the README's axes and histograms for a 6 in hole: every answer taken without a frame (no
# value falls outside a histogram's bins), each histogram set as the answers say, |DC|
# labelled 0.5 where it is. Every fixed word that the README quotes (Running on your own
# data) is printed, on the console or on a page. The README's numbers: the default bit size
# (25.083) and the cm defaults in inches and in mm against the listing of 110; C1sat inside
# the Diameter axis draws its line in the C1,C2 panel, and C2sat beyond it in the panels
# the README names, where the README's rule puts it.
read -r insat a0 a1 < <(grep -oE 'panel: [0-9.]+ in on the axis of [0-9.]+ to [0-9.]+ in' <<< "$sechole" |
  awk '{ print $2, $8, $10 }')
read -r beyond p320 p356 < <(grep -oE '[0-9.]+ in \(the cm default\) on that axis, in the [^ ]+ panel of 320 and the [^ ]+ panel of 356' <<< "$sechole" |
  awk '{ print $1, $11, $17 }')
units=$(section "## Running on your own data" | awk '/^The program converts no unit/ { on = 1 } on && /^$/ { exit } on' | flat)
if [ -z "$ftaxes" ] || [ -z "$fthist" ] || [ -z "$p356" ] || [ -z "$a1" ] || [ -z "$units" ]; then
  fail "a log in feet and inches: no axes (\`13\` \`20\` \`4\` ...) and histograms under 'Calipers in mm', no saturation example under 'Thresholds for another hole', or no paragraph on units, in README.md"
else
  [ "$(awk '{ print $5, $7 }' <<< "$ftaxes")" = "$a0 $a1" ] ||
    fail "a log in feet and inches: the Diameter axis of the saturation example ($a0 to $a1) is not the one of the axes answers ($ftaxes)"
  { feet_head; printf '110\n101\n300\n102\n720\n103\n6.26\n104\n%s\n105\n%s\n99\n' "$insat" "$beyond"
    tr ' ' '\n' <<< "$ftaxes"
    printf '120\n101\nn\n3\nfeet.ps\n302\n0\n320\n0\n356\n0\n99\n'
    tr ' ' '\n' <<< "$fthist"
    printf '33\ny\n100\n0\n110\n0\n99\n20\n\n999\n999\n'; } > feet.in
  timeout 90 "$bindir/torvanik_ps" < feet.in > feet.out 2>&1
  take "a log in feet and inches" feet.in feet.out $?
  expect_whole_plot "a log in feet and inches" feet.ps
  hist_set "histogram answers in inches" "$fthist" feet.out
  awk '/^%%Page:/ { pg = $2 } pg <= 4' feet.ps | grep -qx '(0.5)' ||
    fail "a log in feet and inches: no |DC| label 0.5 on the pages of 120"
  while IFS= read -r t; do
    [ -n "$t" ] || continue
    pst=$(sed -e 's/(/\\(/g' -e 's/)/\\)/g' <<< "$t")
    grep -qF -- "$t" feet.out || grep -qF -- "($pst" feet.ps ||
      fail "a log in feet and inches: the README quotes '$t' as a fixed word, which no run printed"
  done < <(grep -oE '"[^"]+"' <<< "$units" | tr -d '"')
  # The first listing of 110: its start values, by command.
  default() { awk -v c="$1" '$(NF - 1) ~ ("[.]" c "$") { print $NF; exit }' feet.out; }
  bs=$(grep -oE 'hole of [0-9.]+ cm' <<< "$sechole" | awk '{ print $3 }')
  [ -n "$bs" ] && [ "$(default 103)" = "$bs" ] ||
    fail "the README's default bit size '$bs', 110 shows '$(default 103)'"
  # C1sat, C2sat, Cdiff, C-BS mini and maxi: as 110 shows them, in inches and in mm.
  read -r cm inch mm < <(for c in 104 105 106 107 108; do default $c; done | awk '{ sep = NR > 1 ? "," : ""
      cm = cm sep sprintf("%g", $1); inch = inch sep sprintf("%.2f", $1 / 2.54); mm = mm sep sprintf("%g", $1 * 10) }
    END { print cm, inch, mm }')
  cm=${cm//,/, } inch=${inch//,/, } mm=${mm//,/, }
  grep -qF "the defaults ${cm% and*} are cm: $mm in mm" <<< "$(flat <<< "$secmm" | sed -E 's/ and ([^ ]+) are cm:/, \1 are cm:/; s/ and ([^ ]+) in mm/, \1 in mm/')" ||
    fail "the README's defaults in cm and mm are not 110's ($cm; $mm)"
  grep -qF "the cm defaults are $inch in inches" <<< "$(flat <<< "$secmm" | sed -E 's/ and ([^ ]+) in inches/, \1 in inches/')" ||
    fail "the README's cm defaults in inches are not 110's divided by 2.54 ($inch)"
  # sat_lines FILE PAGE: "sat X COLOUR" for each full-height vertical line of the page stroked
  # red or blue, "title X TEXT" for each text of the row of panel titles above the panels.
  sat_lines() {
    awk -v p="$2" '/^%%Page:/ { pg = $2 }
      pg != p { next }
      /^newpath$/ { n = 0; next }
      / moveto$/ { mx = $1; my = $2; n = 1; next }
      / lineto$/ { if (n == 1 && $1 == mx) { ly = $2; n = 2 } else n = 0; next }
      / setrgbcolor$/ { col = $1 + 0 == 1 && $3 + 0 == 0 ? "red" : $1 + 0 == 0 && $3 + 0 == 1 ? "blue" : ""; next }
      /^stroke$/ { if (n == 2 && col != "" && (ly - my > 300 || my - ly > 300)) print "sat", mx, col; n = 0; next }
      /^14 \/Helvetica/ { ty = my; tx = mx; next }
      /^\(.*\)/ && ty > 500 && ty < 545 { t = $0; sub(/^\(/, "", t); sub(/\)( show)?$/, "", t); gsub(/\\/, "", t)
        print "title", tx, t; ty = 0 }' "$1"
  }
  for pair in "3 320 $p320" "4 356 $p356"; do
    read -r page cmd want <<< "$pair"
    sat_lines feet.ps "$page" > sat-$cmd.txt
    # The title nearest to the line of each colour, the red line's x and the blue line's x.
    IFS=$'\t' read -r tred xred tblue xblue xc < <(awk '$1 == "title" { n++; x[n] = $2; t[n] = substr($0, index($0, $3)) }
      $1 == "sat" { s[$3] = $2 }
      END { for (c in s) { best = ""; for (i = 1; i <= n; i++) if (best == "" || (x[i] - s[c]) ^ 2 < (x[best] - s[c]) ^ 2) best = i
              near[c] = t[best] }
            for (i = 1; i <= n; i++) if (t[i] == "C1,C2 (cm)") xc = x[i]
            print near["red"] "\t" s["red"] "\t" near["blue"] "\t" s["blue"] "\t" xc }' sat-$cmd.txt)
    [ "$tred" = "C1,C2 (cm)" ] || fail "page $cmd: C1sat $insat on the axis $a0 to $a1 draws its line nearest to the panel '$tred', not C1,C2"
    [ "$tblue" = "$want" ] || fail "page $cmd: C2sat $beyond draws its line nearest to the panel '$tblue', not '$want' as the README says"
    # The C1,C2 panel: its title at the middle, the red line at (insat - a0) / (a1 - a0) of
    # its width; the blue line where the README's rule puts it.
    awk -v xr="$xred" -v xb="$xblue" -v xc="$xc" -v s="$insat" -v b="$beyond" -v a0="$a0" -v a1="$a1" 'BEGIN {
      w = (xr - xc) / ((s - a0) / (a1 - a0) - 0.5); left = xc - w / 2
      d = left + (b - a0) / (a1 - a0) * w - xb
      exit !(xr != "" && xb != "" && w > 0 && d < 1 && d > -1) }' ||
      fail "page $cmd: the line of C2sat $beyond stands at $xblue, not (value - $a0) / ($a1 - $a0) widths of the C1,C2 panel from its left edge"
  done
fi

# 18. A band wider than Cdiff (Thresholds for another hole), on the real FMI log in feet and
# inches (its depths times 3.2808, its calipers and bit size divided by 25.4), made from the
# log at run time where the real logs are at hand: with the README's bit size, band and Cdiff
# from its Ztop to its Zbot, page 356 counts the README's number of ASE rows, and the
# README's line for each row's category finds every one of them G+G.
real=$(real_folder "$root")
fmi=1AA063409108W400_FMI_SONIC_MAIN.las
read -r gbit glo ghi gcd gn gtop gbot < <(grep -oE 'in feet \(bit [0-9.]+ in\), with the band of -?[0-9.]+ to -?[0-9.]+ in and Cdiff [0-9.]+ in, the [0-9]+ ASE rows from [0-9.]+ to [0-9.]+ ft were all G\+G' <<< "$sechole" |
  awk '{ print $4, $10, $12, $16, $19, $23, $25 }')
if [ -z "$gbot" ]; then
  fail "no log in feet whose ASE rows were all G+G under 'Thresholds for another hole' in README.md"
elif [ -z "$real" ] || [ ! -r "$real/$fmi" ]; then
  echo "skipped: the real log $fmi not found (../shared/data/real): the ASE rows of a band wider than Cdiff not checked"
else
  mkdir -p fmi && ln -sf "$real/$fmi" fmi/fmi.las
  (cd fmi && sed -e 's/mywell\.las/fmi.las/' -e 's/mywell\.txt/fmi-m.txt/' ../copy.sh | bash)
  feet_inches fmi/fmi-m.txt fmi/fmi.txt "2 3 4"
  # Depth 1, P1Az 14, C1 3, C2 4, RB 16, DEVI (DEVIM) 6, HAZI 12.
  (cd fmi && { printf ' \n100\n1000\nfmi.txt\n99\n2\n14\n5\n16\n7\n12\n99\n1000\n99\n'
    printf '110\n101\n%s\n102\n%s\n103\n%s\n106\n%s\n107\n%s\n108\n%s\n99\n' "$gtop" "$gbot" "$gbit" "$gcd" "$glo" "$ghi"
    printf '120\n356\nn\n3\nfmi.ps\n99\n20\n\n999\n999\n'; } > fmi.in
    cp ../nurex9_ini.txt . && timeout 60 "$bindir/torvanik_ps" < fmi.in > fmi.out 2>&1)
  take "the real log in feet and inches" fmi/fmi.in fmi/fmi.out $?
  expect_whole_plot "the real log in feet and inches" fmi/fmi.ps
  ase=$(counts fmi/fmi.out | awk -F= '$1 == "ASE" { print $2 }')
  sed -e "s/-v top=[^ ]*/-v top=$gtop/" -e "s/-v bot=[^ ]*/-v bot=$gbot/" -e "s/-v bs=[^ ]*/-v bs=$gbit/" \
    -e "s/-v cd=[^ ]*/-v cd=$gcd/" -e "s/-v lo=[^ ]*/-v lo=$glo/" -e "s/-v hi=[^ ]*/-v hi=$ghi/" \
    -e 's/-v rb=[^ ]*/-v rb=16/' -e 's/-v p1az=[^ ]*/-v p1az=14/' -e 's/mywell\.txt/fmi.txt/' -e 's/mywell-cat\.txt/fmi-cat.txt/' cat.sh > fmi/cat.sh
  (cd fmi && bash cat.sh)
  read -r all gg < <(awk '$3 == "ASE" { n++; if ($2 == "G+G") g++ } END { print n + 0, g + 0 }' fmi/fmi-cat.txt)
  [ "$ase" = "$gn" ] && [ "$all" = "$gn" ] && [ "$gg" = "$gn" ] ||
    fail "the real log in feet and inches: $ase ASE rows on 356, the category line finds $all, $gg of them G+G; the README says $gn, all G+G"
fi

# 19. The wall of 140 for a log in feet and inches, on the copy in feet and inches from 460 to
# 560 ft (the breakout, C1 at 55 to 57 degrees, in the middle): with the README's s and
# Zscale for a 6 in hole and 100 ft, the isometric wall's depth labels of 460 and 560 ft
# stand in the page about 12 cm apart; the natural
# perspective of the demo with its lengths times the README's ratio draws the wall; the plan
# view framed by the README's answers prints every depth label on one of two spots with the
# depth frame on, and none with the README's `907` answer, and draws the half circle whole
# in the page with the breakout's spikes at its azimuth from north, up, turning clockwise.
# A page of 130 follows (for 20).
sec140=$(flat <<< "$(section "#### What 140 asks, and what scales the wall")")
secproj=$(flat <<< "$(section "#### The projection (14)")")
s140=$(grep -oE '[0-9.]+ for [0-9.]+ in\)' <<< "$sec140" | awk '{ print $1 }')
z140=$(grep -oE '[0-9.]+ for 100 ft in inches' <<< "$sec140" | awk '{ print $1 }')
ratio=$(grep -oE '[0-9.]+ to [0-9.]+ in\)' <<< "$secproj" | awk '{ print $1 }')
demoview=$(grep -oE '`2` `1` `60` `2` `-25`( `-?[0-9.]+`)+' <<< "$secproj" | tr -d '`' |
  awk -v r="$ratio" '{ for (i = 7; i <= 13; i += 2) $i = sprintf("%.1f", $i * r) } 1')
plan=$(awk '/^The scaling rules of What 140 asks/ { on = 1 } on && /^$/ { exit } on' <<< "$(section "#### The projection (14)")" | flat)
planview=$(grep -oE '`14` `3` `3`' <<< "$plan" | tr -d '`')
planframe=$(grep -oE '`12` `y`( `-?[0-9.]+`){8}' <<< "$plan" | tr -d '`')
planshift=$(grep -oE '`806` `-?[0-9.]+`' <<< "$plan" | tr -d '`')
planlabels=$(grep -oE '`907` `[yn]`' <<< "$plan" | tr -d '`')
if [ -z "$s140" ] || [ -z "$z140" ] || [ -z "$demoview" ] || [ -z "$planview" ] || [ -z "$planframe" ] ||
  [ -z "$planshift" ] || [ -z "$planlabels" ]; then
  fail "no scale of the wall for inches under 'What 140 asks', or no ratio, plan view, its framing, Azshift and depth frame under 'The projection (14)' in README.md"
elif ! command -v gs >/dev/null; then
  fail "the wall in feet and inches: Ghostscript is needed to look at the pages"
else
  { feet_head; printf '110\n101\n460\n102\n560\n103\n6.26\n99\n140\n12\ny\n15\n18\n%s\n0\n0\n%s\n0\n0\n' "$s140" "$s140"
    printf '800\n460\n801\n10\n805\n%s\n806\n80\n860\n20\n100\nn\n3\nfeetwall.ps\n14\n' "$z140"
    tr ' ' '\n' <<< "$demoview"; printf '100\n0\n'
    tr ' ' '\n' <<< "$planview $planframe $planshift"; printf '100\n0\n'
    tr ' ' '\n' <<< "$planlabels"; printf '100\n0\n99\n130\n110\n0\n99\n20\n\n999\n999\n'; } > feetwall.in
  timeout 90 "$bindir/torvanik_ps" < feetwall.in > feetwall.out 2>&1
  take "the wall in feet and inches" feetwall.in feetwall.out $?
  expect_whole_plot "the wall in feet and inches" feetwall.ps
  # ps_labels FILE PAGE: "x y depth" where each text of the page that is a depth of the window
  # (460 to 560) is drawn, in points.
  ps_labels() {
    awk -v p="$2" '/^%%Page:/ { pg = $2 } pg != p { next }
      / moveto$/ { x = $1; y = $2 }
      /^\([0-9]+\)( show)?$/ { t = $0; gsub(/[^0-9]/, "", t); if (t >= 460 && t <= 560) print x, y, t }' "$1"
  }
  # The labels of 460 and 560 ft, in the page (842 by 595 points), and how far apart.
  high=$(ps_labels feetwall.ps 1 | awk '$1 < 0 || $1 > 842 || $2 < 0 || $2 > 595 { out = 1 }
    $3 == 460 && (a == "" || $2 > a) { a = $2 } $3 == 560 && (b == "" || $2 > b) { b = $2 }
    END { if (a != "" && b != "" && !out) printf "%.1f", (a - b) / 72 * 2.54 }')
  awk -v c="$high" 'BEGIN { exit !(c != "" && c > 10.5 && c < 13.5) }' ||
    fail "the wall in feet and inches: the isometric wall's labels of 460 and 560 ft stand '$high' cm apart in the page, not about 12"
  render feetwall.ps 2 4
  read -r n top bottom h _ < <(ppm_red ink-1.ppm | red_summary)
  [ "$n" -gt 100 ] && [ $((bottom - top)) -gt $((h / 4)) ] ||
    fail "the wall in feet and inches: the natural perspective holds $n red pixels from row $top to $bottom of $h"
  read -r labels spots < <(ps_labels feetwall.ps 3 | awk '{ n++; if (!(($1, $2) in at)) { at[$1, $2]; k++ } } END { print n + 0, k + 0 }')
  [ "$labels" -ge 4 ] && [ "$spots" = 2 ] ||
    fail "the plan view with the depth frame: its $labels depth labels stand on $spots spots, not 2"
  [ "$(ps_labels feetwall.ps 4 | wc -l)" = 0 ] || fail "the plan view after '$planlabels': depth labels drawn"
  # The centre (xcm0, ycm0 in cm from the lower left corner of the 29.7 by 21 cm page) and
  # the radius of the circle, s BS/2 cm; the red pixels 0.4 cm or more outside the circle
  # are the spikes of the breakout: their mean direction from the centre, clockwise from up.
  read -r xcm ycm sp < <(awk '{ print $3, $4, $5 }' <<< "$planframe")
  ppm_red ink-3.ppm | awk -v xcm="$xcm" -v ycm="$ycm" -v r="$(awk -v s="$sp" 'BEGIN { print s * 6.26 / 2 }')" '
    NR == 1 { w = $1; h = $2; cx = xcm / 29.7 * w; cy = h - ycm / 21 * h; k = w / 29.7; next }
    { n++; if ($2 < top || n == 1) top = $2; if ($2 > bottom) bottom = $2
      dx = $1 - cx; dy = cy - $2
      if (dx * dx + dy * dy > ((r + 0.4) * k) ^ 2) { m++; sx += dx; sy += dy } }
    END { a = m ? atan2(sx, sy) * 45 / atan2(1, 1) : -1; if (a < 0 && m) a += 360
      printf "%d %d %d %d %.0f\n", n, top / k, bottom / k, m, a }' > plan-ink.txt
  read -r n top bottom m angle < plan-ink.txt
  [ "$n" -gt 100 ] && [ "$top" -ge 4 ] && [ "$bottom" -le 20 ] ||
    fail "the plan view framed by '$planframe': its $n red pixels run from $top to $bottom cm below the top of the page, not whole in it"
  [ "${m:-0}" -gt 5 ] && [ "$angle" -ge 46 ] && [ "$angle" -le 66 ] ||
    fail "the plan view turned by '$planshift': the breakout's $m red pixels stand at $angle degrees clockwise from up, not at its azimuth (55 to 57)"
fi

# 20. The title of AzCmax on the statistics pages (Pages of 130): the page of 130 after 120
# was entered (17: 120, then 130) and the one after 140 only (19) bear the README's two names.
read -r az130 az120 < <(grep -oE 'is `[^`]+` when 120 came first, even left at once with `99`, and `[^`]+` when 130 did' <<< "$(flat <<< "$(section "### Pages of 130 (statistics)")")" |
  tokens | awk 'NR == 1 { a = $0 } NR == 3 { print $0, a }')
if [ -z "$az120" ]; then
  fail "no names of AzCmax (\`...\` when 120 came first ...) under 'Pages of 130' in README.md"
else
  for case in "120 feet.ps 6 $az120" "130 feetwall.ps 5 $az130"; do
    read -r first ps page name <<< "$case"
    [ "$(awk -v p="$page" '/^%%Page:/ { pg = $2 } pg == p && /^\(AzCmax/' "$ps")" = "($name)" ] ||
      fail "the name of AzCmax, $first first: page $page of $ps does not title it '$name'"
  done
fi

# 21. The menus and a stray number (When a run went wrong), on the copy in feet and inches.
# One run gives a number that is none of their commands to each menu that the README says
# takes it silently (and, in 120 and 130, the first number past the ranges it gives): no
# frame, every line taken, and after each such number the menu that asked shows itself
# again, with no page and no report. Another run meets the frames it names, each taking one
# line: the menu of 100's, its read menu's retry menu, and the warning after the retry
# menu's `99`. A third takes the numbers that are commands though no menu lists them: the
# bounds of the README's ranges of pages in 120 and 130 ask for a page, those of the depth
# window report it, and a variable's number in the column correspondence asks its column.
secw=$(flat <<< "$(section "#### When a run went wrong")")
read -r p120a p120b < <(grep -oE 'in 120 every number from [0-9]+ to [0-9]+ is a page' <<< "$secw" | awk '{ print $6, $8 }')
read -r p130b w130a w130b < <(grep -oE 'in 130 every number from [0-9]+ to [0-9]+ is a page \([^)]*\) and one from [0-9]+ to [0-9]+ reports the depth window' <<< "$secw" |
  awk '{ print $8, $(NF - 6), $(NF - 4) }')
read -r var2 < <(grep -oE "a variable's number \(1 to [0-9]+ for type 200\) asks for its file column" <<< "$secw" | awk '{ print $6 }')
unknown=$(grep -oE 'Only the menu of 100 answers such a number with a frame \("[^"]+"' <<< "$secw" | cut -d'"' -f2)
warned=$(grep -oE 'after a warning frame, "[^"]+"' <<< "$secw" | cut -d'"' -f2)
# between CONSOLE N: the console text after the N-th answer taken, up to the next one.
between() { awk -v n="$2" '/New value|HIT RETURN/ { k++; if (k > n) exit; next } k == n' "$1"; }
# taken CONSOLE N: the line that shows how the N-th answer was taken.
taken() { grep -e 'New value' -e 'HIT RETURN' "$1" | sed -n "$2p"; }
# answers FILE: a new answers file that reads the copy in feet and inches; ans LINE...: lines
# added to it, the number of its last line in $lines.
answers() { af=$1; feet_head > "$af"; lines=16; }
ans() { printf '%s\n' "$@" >> "$af"; lines=$((lines + $#)); }
if [ -z "$p120b" ] || [ -z "$w130b" ] || [ -z "$var2" ] || [ -z "$unknown" ] || [ -z "$warned" ]; then
  fail "no ranges of commands for 120 and 130, variable numbers or frames of 100 under 'When a run went wrong' in README.md"
else
  answers silent.in; ans 110 101 300 102 720 99
  strays=""
  stray() { ans "$@"; strays="$strays $lines"; }
  stray 77
  ans 110; stray 77; ans 99
  ans 120; stray 77; stray $((p120b + 1)); ans 99
  ans 130; stray 77; stray $((w130b + 1)); ans 99
  ans 140; stray 77; ans 99
  ans 13; stray 77; ans 20; stray 77; ans 4; stray 77; ans 99 99 99
  ans 130 32; stray 77; ans 1; stray 77; ans 110; stray 77; ans 99 99 99 99
  ans 120 500; stray 77; ans 99 99
  ans 100 1000 myfeet.txt; stray 77; ans 99; stray 77; ans 99 1000 99 999 999
  timeout 60 "$bindir/torvanik_ps" < silent.in > silent.out 2>&1
  take "a stray number" silent.in silent.out $?
  # The answers of the list whose menu (its head line, the last before the answer) does not
  # show again before the next answer.
  lost=$(awk -v list="$strays" 'BEGIN { n = split(list, s, " "); for (i = 1; i <= n; i++) want[s[i]] }
    /New value|HIT RETURN/ { k++; if (pend != "") print k - 1; pend = ""; if (k in want) pend = h; next }
    pend != "" && $0 == pend { pend = "" }
    /^ @ (subroutine|main program) / { h = $0 }' silent.out)
  for n in $lost; do
    fail "a stray number: line $n ($(sed -n "${n}p" silent.in)) did not bring back the menu that asked for it"
  done
  expect_no_text "a stray number" silent.out "Use default settings ?"
  grep -qE "^ Command += +$((w130b + 1))\$" silent.out && fail "a stray number: $((w130b + 1)) in 130 reports the depth window"

  answers frames.in
  ans 100 77 ""; k100=$((lines - 1))
  ans 1000 myfeet.txt 99 99 77 ""; kread=$((lines - 1)); ans 99 "" 99 999 999
  timeout 60 "$bindir/torvanik_ps" < frames.in > frames.out 2>&1
  expect_status "the frames of 100" $? 0
  [ "$lines" = "$(grep -c -e 'New value' -e 'HIT RETURN' frames.out)" ] ||
    fail "the frames of 100: $(grep -c -e 'New value' -e 'HIT RETURN' frames.out) answers taken, the file holds $lines lines"
  between frames.out "$k100" | grep -qF -- "$unknown" && taken frames.out $((k100 + 1)) | grep -q 'HIT RETURN' ||
    fail "the frames of 100: a number that is no command of its menu does not bring '$unknown' in a frame"
  between frames.out "$kread" | grep -qF 'Try again on same file' && taken frames.out $((kread + 1)) | grep -q 'HIT RETURN' ||
    fail "the frames of 100: a number that is no command of the read menu does not bring the retry menu in a frame"
  [ "$(grep -c '===> HIT RETURN TO CONTINUE' frames.out)" = 3 ] && grep -qF -- "$warned" frames.out ||
    fail "the frames of 100: $(grep -c '===> HIT RETURN TO CONTINUE' frames.out) frames waited for a Return, not 3 (the last '$warned')"

  af=unlisted.in; printf ' \n100\n1000\nmyfeet.txt\n99\n' > "$af"; lines=5
  ans "$var2"; kvar=$lines; ans 8 $((var2 + 1)); kpast=$lines
  ans 2 5 5 6 6 7 99 1000 99 110 101 300 102 720 99
  ans 120 "$p120a"; kopen=$lines; ans n 3 unlisted.ps "$p120b"; kpage=$lines
  ans 0 99 130 "$p130b"; kstat=$lines; ans 0 "$w130a" "$w130b" 99 20 "" 999 999
  timeout 60 "$bindir/torvanik_ps" < unlisted.in > unlisted.out 2>&1
  take "commands no menu lists" unlisted.in unlisted.out $?
  between unlisted.out "$kvar" | grep -qF 'New file column nb' ||
    fail "commands no menu lists: variable $var2 of the column correspondence does not ask its file column"
  between unlisted.out "$kpast" | grep -qF 'New file column nb' &&
    fail "commands no menu lists: $((var2 + 1)), past the variables of type 200, asks a file column"
  between unlisted.out "$kopen" | grep -qF 'Use default settings ?' ||
    fail "commands no menu lists: $p120a in 120 does not open the plot"
  for k in "$kpage" "$kstat"; do
    between unlisted.out "$k" | grep -qF 'IT IS SUGGESTED TO CLEAR THE PLOT' ||
      fail "commands no menu lists: $(sed -n "${k}p" unlisted.in) (line $k) asks no new-page choice"
  done
  for c in "$w130a" "$w130b"; do
    grep -qE "^ Command += +$c\$" unlisted.out || fail "commands no menu lists: $c in 130 does not report the depth window"
  done
  for c in "$p120a" "$p120b" "$p130b"; do expect_text "commands no menu lists" unlisted.ps "Command = $c)"; done
  expect_whole_plot "commands no menu lists" unlisted.ps
fi

# 21. The type after a page of 120 or 130 (Running on your own data): the read menu of 100
# offers the type read with AzCmax (210 after a file of type 200 and a page of 120, and again
# after a page of 130; 110 after a file of type 100 and a page of 120); the README's answers
# that change the type back read the file again as it was read (every row, no frame). Read
# as 210 with `1000`, the demo well gives what the README says ("each record ran over 2
# lines", half its rows), and a copy with an eighth column of 77 takes its AzCmax from it
# (400's mean angle 77).
secown=$(flat <<< "$(section "## Running on your own data")")
said_type=$(grep -oE 'after a page of 120 or 130 it is that type with AzCmax \(210 after 200, 110 after 100\)' <<< "$secown")
back200=$(grep -oE 'change the type back first: `100`, `200`, `99`, then `1000` and the file.s name' <<< "$secown" |
  grep -oE '`[0-9]+`' | tr -d '`' | head -n 3)
back100=$(grep -oE '\(`100`, `100`, `99` for type 100\)' <<< "$secown" | grep -oE '`[0-9]+`' | tr -d '`')
wrong=$(grep -oE 'Read as 210, a file of type 200 is read wrong: its AzCmax comes from file column 8, where it has one, or else from the next line \("[^"]+", and half its rows are read\)' <<< "$secown")
ran_over=$(cut -d'"' -f2 <<< "$wrong")
# type_offered CONSOLE: the type that each showing of the read menu offers, in order (it
# shows itself at 100, after a change of type and after a file read).
type_offered() { awk '/CURRENT DEFAULT TYPE:/ { getline; getline; printf "%s ", $NF }' "$1"; }
read_rows() { grep -F 'Number of read data =' "$1" | awk '{ printf "%s ", $NF }'; }
if [ -z "$said_type" ] || [ "$(echo $back200)" != "100 200 99" ] || [ "$(echo $back100)" != "100 100 99" ] ||
  [ -z "$wrong" ]; then
  fail "no type after a page of 120 or 130, answers that change it back, or reading as 210 under 'Running on your own data' in README.md"
else
  page_then_read() {  # PAGE COMMAND, the file: the page on a new plot, then 100 again
    printf '%s\n%s\nn\n3\ntype.ps\n99\n20\n\n100\n' "$1" "$2"
  }
  reread() {  # FILE [ANSWER...]: the answers given first (the type changed), then the file read
    local f=$1
    shift
    [ $# = 0 ] || printf '%s\n' "$@"
    printf '1000\n%s\n99\n99\n1000\n99\n' "$f"
  }
  # read_again NAME OFFERED ROWS: the answers NAME.in are taken, the read menus offer the
  # types OFFERED in turn and the reads take ROWS rows each (blank-separated, in order).
  read_again() {
    timeout 60 "$bindir/torvanik_ps" < "$1.in" > "$1.out" 2>&1
    take "$1" "$1.in" "$1.out" $?
    [ "$(type_offered "$1.out")" = "$2 " ] ||
      fail "$1: the read menus offer '$(type_offered "$1.out")', not '$2'"
    [ "$(read_rows "$1.out")" = "$3 " ] || fail "$1: rows read '$(read_rows "$1.out")', not '$3'"
  }
  # Type 200 offered at 100 and after the read; 210 after the page of 120, 200 after the
  # change and the read; the same for 130.
  { demo_head 1000 1600; page_then_read 120 101; reread demowell.txt $back200
    page_then_read 130 100; reread demowell.txt $back200; printf '999\n999\n'; } > type200.in
  read_again type200 "200 200 210 200 200 210 200 200" "3000 3000 3000"
  # Type 200 offered at 100, 100 after the change and the read; 110 after the page, 100
  # after the change and the read.
  awk 'NR == 1 { print "w100"; next } NR == 2 { print "Depth P1Az C1 C2"; next } { print $1, $2, $3, $4 }' demowell.txt > w100.txt
  { printf ' \n100\n'; reread w100.txt $back100
    printf '110\n101\n1000\n102\n1600\n103\n21.6\n99\n'
    page_then_read 120 101; reread w100.txt $back100; printf '999\n999\n'; } > type100.in
  read_again type100 "200 100 100 110 100 100" "3000 3000"
  # Read as 210: the demo well, then a copy with an eighth column of 77 (and 400).
  awk 'NR == 1 { print; next } NR == 2 { print $0, "X"; next } { print $0, 77 }' demowell.txt > w8.txt
  { demo_head 1000 1600; page_then_read 120 101; reread demowell.txt; printf '100\n'; reread w8.txt
    printf '130\n400\n99\n999\n999\n'; } > as210.in
  timeout 60 "$bindir/torvanik_ps" < as210.in > as210.out 2>&1
  expect_text "read as 210" as210.out "$ran_over"
  [ "$(read_rows as210.out)" = "3000 1500 3000 " ] || fail "read as 210: rows read '$(read_rows as210.out)', not half the demo's"
  [ "$(grep -m1 'Mean angle (Am0) (degrees)' as210.out | awk '{ printf "%.2f", $NF }')" = 77.00 ] ||
    fail "read as 210: 400's mean angle of the copy with an eighth column of 77 is $(grep -m1 'Mean angle (Am0) (degrees)' as210.out | awk '{ print $NF }')"
fi

# 22. A second read (Running on your own data). The demo's ASE export of 1100 to 1140 m read
# as type 210 with its header of 42 lines and C1 and C2 given each other's file column; then
# Ztop and Zbot 1100 and 1140 m, 856 set to 40, a page of 120 (the plot opens), `51` `n` and
# `33` `y` in 130; then 100 again, a file of type 210 and two header lines: the read offers
# the export's name and header set-up, and file column i for variable i; the README's
# answers for the header read every row. After it 130 shows `51` and `33` as set and takes
# every row until `51` `y` brings the window back; 120 shows 856 as set, and its page asks
# the new-page choice of an open plot. A third read, after a change of type, offers the
# name `none`.
second=$(grep -oE 'A second read \(100 again, in the same run\) keeps what the first one set, but for the column correspondence\..*give the file columns of each file at its own read\.' <<< "$secown")
hdr=$(grep -oE 'wants `110` `[0-9]+` `120` `[0-9]+` `130` `[0-9]+` before `99`' <<< "$second" | tokens)
if [ -z "$second" ] || [ "$(wc -l <<< "$hdr")" != 7 ] || ! grep -qF '(`none` after a change of type)' <<< "$second" ||
  ! grep -qF 'a `51` `n` given for an export still takes every row of the next file: `51` `y` brings its window back' <<< "$second"; then
  fail "no second read, its header set-up after an export, its file name or its \`51\` under 'Running on your own data' in README.md"
else
  mkdir again && cp demowell.txt nurex9_ini.txt again/
  { demo_head 1100 1140; printf '120\n333\nn\n3\nx.ps\n\n\n99\n20\n\n999\n999\n'; } > again/export.in
  (cd again && timeout 60 "$bindir/torvanik_ps" < export.in > export.out 2>&1)
  take "second read: the export" again/export.in again/export.out $?
  awk 'NR == 1 { print; next } NR == 2 { print $0, "AzCmax"; next } { print $0, (NR * 7) % 180 }' demowell.txt > again/w210.txt
  { printf ' \n100\n100\n210\n99\n1000\ndemowell.txt_extr_ase.txt\n110\n42\n120\n41\n130\n42\n99\n3\n4\n4\n3\n99\n1000\n99\n'
    printf '110\n101\n1100\n102\n1140\n103\n21.6\n99\n120\n856\n40\n355\nn\n3\nagain.ps\n99\n130\n51\nn\n33\ny\n99\n'
    printf '100\n1000\nw210.txt\n'; echo "$hdr"; printf '99\n1000\n99\n'
    printf '130\n400\n51\ny\n400\n99\n120\n355\n0\n99\n'
    printf '100\n100\n200\n99\n1000\ndemowell.txt\n99\n99\n1000\n99\n20\n\n999\n999\n'; } > again/again.in
  (cd again && timeout 60 "$bindir/torvanik_ps" < again.in > again.out 2>&1)
  take "second read" again/again.in again/again.out $?
  [ "$(read_rows again/again.out)" = "200 3000 3000 " ] || fail "second read: rows read '$(read_rows again/again.out)', not 200, 3000 and 3000"
  # after TEXT: the console from the first line that holds TEXT on.
  after() { awk -v t="$1" 'index($0, t) { on = 1 } on' again/again.out; }
  # The name offered, the header set-up shown and the file column of C1 at the second read.
  [ "$(awk '/^ Default = / { d = $0 } /New value = w210\.txt/ { print d; exit }' again/again.out)" = " Default = demowell.txt_extr_ase.txt" ] ||
    fail "second read: the name question does not offer the export's name"
  [ "$(after 'New value = w210.txt' | awk '/FILE HEADER SET UP/ { on = 1 } on && /\.1[123]0 +[0-9]+$/ { printf "%s ", $NF } on && /\.130 / { exit }')" = "42 41 42 " ] ||
    fail "second read: the header set-up is not the export's (42, 41, 42)"
  # c1col LAST: the file column of C1 in the first table of the correspondence (the last one
  # with LAST 1).
  c1col() {
    awk -F '|' -v last="$1" '/CORRESPONDANCE STATUS/ { on = 1 }
      on && $2 + 0 == 3 && $3 ~ /^C1 / { c = $6 + 0; if (!last) { print c; exit } } END { if (last) print c }'
  }
  [ "$(awk '/Number of read data/ { exit } 1' again/again.out | c1col 1)" = 4 ] ||
    fail "second read: the first read does not take C1 from file column 4"
  [ "$(after 'New value = w210.txt' | c1col 0)" = 3 ] ||
    fail "second read: the correspondence of the second read does not start from file column 3 for C1"
  # The settings: 51, 33 and Ztop, Zbot in 130 (400 over every row, then over the window),
  # 856 in 120, the plot open.
  after 'New value = w210.txt' > again/second.out
  grep -m1 -E 'z test \.+51 ' again/second.out | grep -q ' F$' && grep -m1 -E 'Histogram list with plot \.+33 ' again/second.out | grep -q ' T$' ||
    fail "second read: 130 does not show \`51\` and \`33\` as they were set"
  [ "$(awk '/^ AzCmax statistics$/ { k++ } k && /^ Number of data +=/ && !seen[k]++ { printf "%s ", $NF }' again/second.out)" = "3000 201 " ] ||
    fail "second read: 400 counts '$(awk '/^ AzCmax statistics$/ { k++ } k && /^ Number of data +=/ && !seen[k]++ { printf "%s ", $NF }' again/second.out)', not every row, then the 201 of 1100 to 1140 m"
  grep -m1 -E 'Nb intervals for forward rotation \.+856 ' again/second.out | grep -qE ' 40$' ||
    fail "second read: 120 does not show 856 as set"
  [ "$(grep -c 'Use default settings' again/again.out)" = 1 ] || fail "second read: the plot was opened again"
  [ "$(awk '/^ Default = / { d = $0 } /New value = demowell\.txt *$/ { print d }' again/again.out | tail -n 1)" = " Default = none" ] ||
    fail "second read: after a change of type, the name question does not offer none"
fi

# quotes_printed WHAT TEXT FILE...: every text in double quotes of TEXT is printed in one of
# the files.
quotes_printed() {
  local what=$1 text=$2 t; shift 2
  while IFS= read -r t; do
    [ -n "$t" ] || continue
    cat "$@" | grep -qF -- "$t" || fail "$what: the README quotes '$t', which no run printed"
  done < <(grep -oE '"[^"]+"' <<< "$text" | tr -d '"')
}
# frames_of FILE: the long-line frames of a console, one a line: "N" (the line of the file),
# then " UNKNOWN FROM C" where the frame says the values from character C on are unknown.
frames_of() {
  awk '/^ line [0-9]+ of file / { if (n != "") print n; n = $2; next }
    n != "" && /THE VALUES FROM CHARACTER/ { n = n " UNKNOWN FROM " $6 }
    n != "" && /HIT RETURN/ { print n; n = "" }' "$1" | tr '\n' ',' | sed 's/,$//'
}

# 23. Answer lines longer than the line bound (Answers files): a number question with no
# default (the main menu) refuses a number that the cut splits, or that lies wholly past
# it, in a frame that takes one line, and asks again; a number that ends by the bound is
# taken whatever lies past it. In a command file (5000, 5001 and its name) such a line brings
# a frame of its own, whose Return comes from the keyboard, with the values' line only where
# the number was lost.
longans=$(section "### Answers files" | flat | grep -oE -- '- An answer line is read up to its [0-9]+th character.* for the frame of the number refused\.')
bound=$(grep -oE 'read up to its [0-9]+th' <<< "$longans" | grep -oE '[0-9]+')
cmdkeys=$(grep -oE 'main menu `[0-9]+`, then `[0-9]+`' <<< "$longans" | tokens)
if [ -z "$longans" ] || [ -z "$bound" ] || [ "$(wc -l <<< "$cmdkeys")" != 2 ]; then
  fail "no answer lines longer than the line bound, or no command file, under 'Answers files' in README.md"
else
  mkdir longans && cp nurex9_ini.txt longans/
  # blanks N TEXT: N blanks, then TEXT, as one line.
  blanks() { printf "%${1}s%s\n" '' "$2"; }
  { echo; blanks $((bound - 2)) 100; echo; blanks $((bound + 4)) 100; echo
    blanks $((bound - 3)) '999          x'; echo 999; } > longans/keyboard.in
  (cd longans && timeout 60 "$bindir/torvanik_ps" < keyboard.in > keyboard.out 2>&1)
  expect_status "long answer lines" $? 0
  [ "$(grep -c 'could not read your choice' longans/keyboard.out)" = 2 ] ||
    fail "long answer lines: not the two numbers refused"
  [ "$(grep -c 'New value = *999$' longans/keyboard.out)" = 2 ] ||
    fail "long answer lines: 999 ended by the bound not taken"
  [ -z "$(frames_of longans/keyboard.out)" ] || fail "long answer lines: a long-line frame at the keyboard"
  # The command file: the number cut, then 999 ending at the bound with text past it, then 999;
  # the keyboard gives the three Returns (the two long lines' frames, the number refused).
  { blanks $((bound - 2)) 100; blanks $((bound - 3)) '999 x'; echo 999; } > longans/cmd.txt
  { echo; echo "$cmdkeys"; printf 'cmd.txt\n\n\n\n'; } > longans/cmdfile.in
  (cd longans && timeout 60 "$bindir/torvanik_ps" < cmdfile.in > cmdfile.out 2>&1)
  expect_status "long lines of a command file" $? 0
  [ "$(frames_of longans/cmdfile.out)" = "1 UNKNOWN FROM $((bound - 1)),2" ] ||
    fail "long lines of a command file: frames '$(frames_of longans/cmdfile.out)', not the number lost on line 1 alone"
  [ "$(grep -c 'HIT RETURN TO RESUME COMMANDS' longans/cmdfile.out)" = 3 ] ||
    fail "long lines of a command file: not three frames whose Return comes from the keyboard"
  [ "$(grep -c 'could not read your choice' longans/cmdfile.out)" = 1 ] ||
    fail "long lines of a command file: the number cut not refused"
  quotes_printed "long answer lines" "$longans" longans/keyboard.out longans/cmdfile.out
fi

# 24. The window program after the demo, without the suite (Two commands): the README's
# command builds, in the folder that scripts/demo.sh builds torvanik_ps in, a target
# torvanik_qz of that folder as the demo configures it (the build itself, timed by hand for
# the README, is not run here: it compiles the whole program).
qzcmd=$(grep -oE '`cmake --build build-demo [^`]*--target torvanik_qz`' "$readme" | head -n 1 | tr -d '`')
democonf=$(grep -oE 'cmake -S \. -B build-demo[^>]*' "$root/scripts/demo.sh")
if [ -z "$qzcmd" ] || [ -z "$democonf" ] ||
  ! grep -qE 'cmake --build build-demo .*--target torvanik_ps' "$root/scripts/demo.sh"; then
  fail "no command for torvanik_qz after the demo in README.md, or no build of torvanik_ps in build-demo by scripts/demo.sh"
else
  (eval "${democonf/-S ./-S \"\$root\"}" > qzconf.out 2>&1) ||
    fail "the demo's configuration failed: $(tail -3 qzconf.out)"
  cmake --build build-demo --target help > qzhelp.out 2>&1
  grep -qx '\.\.\. torvanik_qz' qzhelp.out || fail "the demo's folder has no target torvanik_qz"
fi

# 25. Data lines longer than the line bound (Numbers in the data). A quoted title that runs
# past the bound: lost whole, the title stays Untitled, and only the frames of the title's
# reads say that values from its first character on are unknown. A copy with CR LF endings
# holding a LAS ~Other line of 70000 characters among the lines before the data, a row of
# the bound with its CR LF (whole: no frame) and a row whose values lie before the bound
# with text past it: no frame says values were lost, and every row is read.
datalong=$(section "### Numbers in the data" | flat | grep -oE 'A line of a data file \(100, or a pick file of 360 and 362\) longer than [0-9]+ characters .* a line cut among blanks loses nothing\.')
if [ -z "$datalong" ] || ! grep -qF 'the title stays `Untitled`' <<< "$datalong" ||
  ! grep -qF 'a LAS `~Other` line' <<< "$datalong"; then
  fail "no lines of a data file longer than the line bound, a title cut or a LAS ~Other line, under 'Numbers in the data' in README.md"
else
  mkdir datalong && cp nurex9_ini.txt datalong/
  src=$root/examples/synth110.txt
  words() { for ((k = 0; k < 14000; k++)); do printf ' word'; done; }
  { printf "'"; words; printf "'\n"; tail -n +2 "$src"; } > datalong/title.txt
  awk -v other="~Other$(words)" -v b="$bound" 'NR == 3 { print other }
    NR == 12 { printf "%-" (b - 4) "s%s\n", "504.5 153.5 27.0 25.0", "77.5"; next }
    NR == 13 { printf "%-" b "s%s\n", $0, " a note"; next } 1' "$src" | sed 's/$/\r/' > datalong/other.txt
  # The file read as type 110: its header display, the header set-up, the correspondence,
  # the read, with the Returns of the frames.
  printf '\n100\n100\n110\n99\n1000\ntitle.txt\n\n99\n\n\n\n99\n1000\n\n\n99\n9999\n' > datalong/title.in
  printf '\n100\n100\n110\n99\n1000\nother.txt\n\n110\n3\n\n99\n99\n1000\n\n\n99\n9999\n' > datalong/other.in
  for f in title other; do
    (cd datalong && timeout 60 "$bindir/torvanik_ps" < $f.in > $f.out 2>&1)
    expect_status "long data lines: $f" $? 0
    grep -qE 'Number of read data = +200$' datalong/$f.out || fail "long data lines: $f: not every row read"
  done
  [ "$(frames_of datalong/title.out)" = "1,1 UNKNOWN FROM 1,1 UNKNOWN FROM 1,1,1 UNKNOWN FROM 1,1" ] ||
    fail "long data lines: the title's frames are '$(frames_of datalong/title.out)'"
  grep -qE '^ title +: Untitled$' datalong/title.out || fail "long data lines: the title cut is not Untitled"
  [ "$(frames_of datalong/other.out)" = "3,3,3,14" ] ||
    fail "long data lines: the CR LF copy's frames are '$(frames_of datalong/other.out)', not those of the ~Other line and of the row with a note"
  quotes_printed "long data lines" "$datalong" datalong/title.out datalong/other.out
fi
finish
