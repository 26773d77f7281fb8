#!/usr/bin/env bash
# The page tables of README.md (The pages) against the menus that the program prints: every
# page command of the menus of 120, 130 and 140 (the item lines numbered 100 to 399), with
# its menu text, must stand in the README's table of that menu, in the menu's order, and
# the tables must hold no other. The menus are read from a run on the demo well.
# Then the panels of 120 that draw a row whose P1Az is unknown (Numbers in the data), as the
# pages of a well show them.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/readme_text.sh"

# readme_table HEADING: "number<TAB>menu text" for each row of the first table after the
# line HEADING whose first cell is a number; the menu text is the code span of the second
# cell, with its escaped bars.
readme_table() {
  awk -v h="$1" '
    $0 == h { on = 1; next }
    on && /^#/ { exit }
    on && /^\| *[0-9]+ *\|/ {
      line = $0
      gsub(/\\\|/, "\001", line)         # an escaped bar is no cell border
      n = split(line, cell, "|")
      num = cell[2]; gsub(/ /, "", num)
      text = cell[3]
      if (!match(text, /`[^`]*`/)) { print num "\t(no menu text)"; next }
      text = substr(text, RSTART + 1, RLENGTH - 2)
      gsub(/\001/, "|", text)
      print num "\t" text
    }' "$readme"
}

# The menus as the program prints them: the demo well read, then 120, 130 and 140 entered
# and left, and the run quit.
cp "$root/examples/demowell.txt" "$root/examples/nurex9_ini.txt" .
printf '\n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n120\n99\n130\n99\n140\n99\n999\n999\n' \
  > answers.txt
timeout 60 "$bindir/torvanik_ps" < answers.txt > console.txt 2>&1
expect_status "menus" $? 0
if grep -qE '^ (\*{50}|/{50})$' console.txt; then
  fail "menus: a frame in the run, first at line $(grep -n -m1 -E '^ (\*{50}|/{50})$' console.txt | cut -d: -f1)"
fi

# menu_pages DRIVER: "number<TAB>menu text" of the item lines numbered 100 to 399 of the first
# menu that the driver prints (from its head to its EXIT line).
menu_pages() {
  awk -v want="$1" '
    /^ @ main program / { cur = ""; next }
    /^ +@ subroutine logplot2 / { cur = 120 }
    /^ +@ subroutine statplot / { cur = 130 }
    /^ +@ subroutine wallplot / { cur = 140 }
    cur != want || seen { next }
    /^ +EXIT[ .A-Z]*\.99$/ { seen = 1; next }
    match($0, /[^.]\.+ *[0-9]+$/) {
      num = substr($0, RSTART + 1); sub(/^\.+ */, "", num)
      text = substr($0, 1, RSTART)
      sub(/^ +/, "", text); sub(/ +$/, "", text)
      if (num + 0 >= 100 && num + 0 <= 399) print num + 0 "\t" text
    }' console.txt
}

for pair in "120|### Pages of 120 (analysis and depth plots)" "130|### Pages of 130 (statistics)" \
  "140|### Page of 140 (perspective)"; do
  driver=${pair%%|*}
  heading=${pair#*|}
  readme_table "$heading" > readme-$driver.txt
  menu_pages "$driver" > menu-$driver.txt
  [ -s menu-$driver.txt ] || { fail "$driver: no page command found in the menu it printed"; continue; }
  [ -s readme-$driver.txt ] || { fail "$driver: no table under '$heading' in README.md"; continue; }
  if ! diff readme-$driver.txt menu-$driver.txt > diff-$driver.txt; then
    fail "$driver: the README's table (<) and the menu (>) differ:"
    cat diff-$driver.txt
  fi
done
# The menus hold what the README's examples use.
grep -q "^355	C12,11 Csize Couples$" menu-120.txt || fail "120: page 355 not found in its menu"
[ "$(wc -l < menu-130.txt)" = 5 ] || fail "130: $(wc -l < menu-130.txt) page commands, not 5"

# 2. A row whose P1Az is unknown (Numbers in the data): the panels of 120 that the README
# says draw it, and those it says do not, against the pages of 120 (every page of the menu
# but the two that read pick files and the two that write exports, whose panels are those
# of others). A panel draws such rows when its lines change once their other values are
# made unknown too: well A has P1Az unknown on a band of rows, well C every value of those
# rows but Depth; the panels where A and C differ are the ones that draw them. On the well
# as it stands (K) the panels that the README says leave the rows out draw them, so it is
# their P1Az that keeps them out. Type 200 (the demo well), type 210 (the synthetic well:
# AzCmax read from the file) and, where the real logs are at hand, the repeat pass of the
# FMI log, whose P1Az is null on a band of rows.
secnum=$(flat <<< "$(section "### Numbers in the data")")
drawn_said=$(grep -oE 'The panels of 120 that draw it are those of its other values, each where its value is known: [^.]+\.' <<< "$secnum" |
  sed 's/^[^:]*: //; s/\.$//')
left_said=$(grep -oE 'No other draws it: not [^(]+ \(' <<< "$secnum" | sed 's/^No other draws it: not //; s/ ($//')
azcmax_said=$(grep -oE 'the AzCmax panels of 120 \([^)]+\) draw it' <<< "$secnum" | sed 's/^[^(]*(//; s/) draw it$//')
repeat_said=$(grep -oE 'the couples add up to [0-9]+, while .+ draw those [0-9]+ rows too, and [A-Z]+ the [a-z]+ of them whose deviation is known' <<< "$secnum")
# names LIST: the panel names of a list of the README ("A, B or C, nor D and E"), one a line.
names() { sed -e 's/, nor /\n/g' -e 's/, /\n/g' -e 's/ or /\n/g' -e 's/ and /\n/g' <<< "$1" | sed '/^$/d' | sort -u; }
# The panels of data (the others are panels of a class, couple, test or category), by the
# names that the README gives them: their titles without a unit.
datanames=$(printf '%s\n' 'AzCmax[180]' AzCmax C1,C2 Cmin,Cmax X-Section '(C1-C2)' Cmin-BS '|C1-C2|' DEVI HAZI RB RBCmax \
  'P1Az [90]' 'Azimuth [180]' 'P1Az [360]' Rot_rate Rot_lsq | sort)
# panels PS NAME: NAME.sums, "command<TAB>panel<TAB>checksum" of the lines of every panel of
# the pages of PS, the panel being the title (without its unit) of the panel whose top title
# came last; the lines before the first title (the page header, the axis below the first
# panel) are left out.
panels() {
  rm -rf "$2.d" && mkdir "$2.d"
  awk -v d="$2.d" '/^%%Page:/ { cmd = ""; title = ""; next }
    / moveto$/ { y = $2 }
    / scalefont setfont$/ { size = $1; next }
    /^\(/ && size == 7 { if (match($0, /Command = [0-9]+/)) cmd = substr($0, RSTART + 10, RLENGTH - 10); next }
    /^\(/ && size == 14 && y > 505 { title = $0; sub(/^\(/, "", title); sub(/\)( show)?$/, "", title); gsub(/\\/, "", title)
      sub(/ \([a-z\/]+\)$/, "", title)
      k = cmd "\t" title; if (!(k in id)) { id[k] = ++n; print id[k] "\t" k > (d "/keys") }
      if (f != "") close(f); f = d "/" id[k] }
    f != "" { print >> f }' "$1"
  (cd "$2.d" && md5sum [0-9]*) | awk 'NR == FNR { s[$2] = $1; next } { split($0, f, "\t"); print f[2] "\t" f[3] "\t" s[f[1]] }' - "$2.d/keys" | sort > "$2.sums"
}
# differ X Y: "command<TAB>panel" of every panel whose lines differ between the runs X and Y.
differ() {
  awk -F '\t' 'NR == FNR { a[$1 FS $2] = $3; next } { k = $1 FS $2; b[k] = 1; if (a[k] != $3) print k }
    END { for (k in a) if (!(k in b)) print k }' "$1.sums" "$2.sums" | sort
}
titles() { cut -f2 "$1.sums" | sort -u; }
p1pages="101 301 302 303 304 305 320 321 322 323 324 325 326 332 334 350 351 353 354 355 356 357 358 359 361"
# p1run NAME READ TOP BOT BS: the well NAME.txt read with the answers READ (those before the
# file name, a bar, those after it up to the read), the window and bit size, every page of
# p1pages into NAME.ps; NAME.sums its panels.
p1run() {
  { printf ' \n100\n%b\n%s.txt\n%b\n1000\n99\n110\n101\n%s\n102\n%s\n103\n%s\n99\n120\n' "${2%%|*}" "$1" "${2#*|}" "$3" "$4" "$5"
    local p first=1
    for p in $p1pages; do
      if [ $first = 1 ]; then printf '%s\nn\n3\n%s.ps\n' "$p" "$1"; first=0; else printf '%s\n0\n' "$p"; fi
    done
    printf '99\n20\n\n999\n999\n'; } > "$1.in"
  timeout 60 "$bindir/torvanik_ps" < "$1.in" > "$1.out" 2>&1
  take "$1" "$1.in" "$1.out" $?
  panels "$1.ps" "$1"
}
# bands WELL NAME TOP BOT: NAME-A.txt, NAME-C.txt and NAME-K.txt from the well: its P1Az
# (file column 2) unknown from TOP to BOT, then every column but Depth there too, and the
# well as it stands; a well whose P1Az is unknown already (TOP empty) keeps its own band.
bands() {
  awk -v t="$3" -v b="$4" 'NR > 2 && t != "" && $1 >= t && $1 <= b { $2 = "NaN" } 1' "$1" > "$2-A.txt"
  awk 'NR > 2 && $2 ~ /NaN/ { for (i = 2; i <= NF; i++) $i = "NaN" } 1' "$2-A.txt" > "$2-C.txt"
  cp "$1" "$2-K.txt"
}
if [ -z "$drawn_said" ] || [ -z "$left_said" ] || [ -z "$azcmax_said" ] || [ -z "$repeat_said" ]; then
  fail "no panels of 120 that draw a row whose P1Az is unknown, or that leave it out, under 'Numbers in the data' in README.md"
else
  # Type 200: the demo well, the band 1100 to 1110 m (its first breakout) in the window 1090
  # to 1150 m.
  bands "$root/examples/demowell.txt" w200 1100 1110
  for v in A C K; do p1run "w200-$v" "1000|99\n99" 1090 1150 21.6; done
  differ w200-A w200-C | cut -f2 | sort -u > drawn200.txt
  names "$drawn_said" > said-drawn.txt
  names "$left_said" > said-left.txt
  diff said-drawn.txt drawn200.txt > /dev/null ||
    fail "a row whose P1Az is unknown: the README says '$drawn_said' draw it, the pages of type 200 draw it on: $(flat < drawn200.txt)"
  # Every panel of data on the pages is said to draw the row, or to leave it out, or is an
  # AzCmax panel (drawn only with an AzCmax read from the file).
  titles w200-A | grep -xF -f <(printf '%s\n' "$datanames") | grep -vxF -e 'AzCmax[180]' -e AzCmax |
    grep -vxF -f said-drawn.txt -f said-left.txt > unsaid.txt
  [ ! -s unsaid.txt ] || fail "a row whose P1Az is unknown: the README does not say whether $(flat < unsaid.txt) draw it"
  differ w200-K w200-A > p1az200.keys
  cut -f2 p1az200.keys | sort -u > p1az200.txt
  while IFS= read -r name; do
    titles w200-A | grep -qxF -- "$name" || fail "a row whose P1Az is unknown: no panel '$name' on the pages"
    grep -qxF -- "$name" drawn200.txt && fail "a row whose P1Az is unknown: the README says '$name' leaves it out, the pages draw it there"
    grep -qxF -- "$name" p1az200.txt || fail "'$name' does not draw the rows of the band even with their P1Az known"
  done < said-left.txt
  # The panels of a class, couple, test or category: none draws the rows, and those of 355
  # draw them once their P1Az is known.
  grep -vxF -f <(printf '%s\n' "$datanames") drawn200.txt > tested.txt
  [ ! -s tested.txt ] || fail "a row whose P1Az is unknown: panels of a class or a test draw it: $(flat < tested.txt)"
  awk -F '\t' '$1 == 355 && $2 ~ /^[RGES]\+[RGES]$/' p1az200.keys | grep -q . ||
    fail "no couple of 355 draws the rows of the band, even with their P1Az known"

  # Type 210: the synthetic well, AzCmax read from the file; the band 520 to 530 m in the
  # window 500 to 560 m. The panels that draw the rows are those of type 200 and the AzCmax
  # panels that the README names.
  bands "$root/examples/synth210.txt" w210 520 530
  for v in A C; do p1run "w210-$v" "100\n210\n99\n1000|99\n99" 500 560 21.6; done
  differ w210-A w210-C > drawn210.keys
  cut -f2 drawn210.keys | sort -u > drawn210.txt
  { cat said-drawn.txt; printf '%s\n' 'AzCmax[180]' AzCmax; } | sort -u | diff - drawn210.txt > /dev/null ||
    fail "a row whose P1Az is unknown, AzCmax read from the file: the pages draw it on $(flat < drawn210.txt)"
  awk -F '\t' '$2 == "AzCmax[180]" || $2 == "AzCmax" { print $1 == 101 ? "the cross plot of 101" : $2 == "AzCmax" ? "AzCmax of " $1 : $2 }' \
    drawn210.keys | sort -u > azcmax210.txt
  diff <(names "$azcmax_said") azcmax210.txt > /dev/null ||
    fail "a row whose P1Az is unknown, AzCmax read from the file: the README names '$azcmax_said', the AzCmax panels that draw it are: $(flat < azcmax210.txt)"

  # The repeat pass of the FMI log: its copy with NaN in the columns of mywell.txt, its window
  # of 159 mm; the panels that draw its rows of null P1Az, and how many of them have DEVI.
  repeat=$(real_log "$root" 1AA063409108W400_FMI_SONIC_REPEAT.las "the panels of its rows of null P1Az")
  if [ -n "$repeat" ]; then
    mkdir -p fmi && ln -sf "$repeat" fmi/mywell.las
    block "### A LAS file" 1 > fmi/copy.sh
    block "### Numbers in the data" 1 > fmi/nan.sh
    (cd fmi && bash copy.sh && bash nan.sh) 2> fmi.err || fail "the repeat pass: the README's copy lines failed: $(cat fmi.err)"
    # DEPT, P1AZ, C1, C2, BS, RB, DEVIM, HAZI: P1Az in file column 2, as in the other wells.
    awk '{ print $1, $14, $3, $4, $2, $16, $6, $12 }' fmi/mywell-nan.txt > fmi.txt
    bands fmi.txt fmi "" ""
    read -r rows devi < <(awk 'NR > 2 && $1 >= 88.6968 && $1 <= 125.5776 && $2 == "NaN" { n++; if ($7 != "NaN") d++ } END { print n + 0, d + 0 }' fmi-A.txt)
    for v in A C; do p1run "fmi-$v" "1000|99\n5\n6\n6\n7\n7\n8\n99" 88.6968 125.5776 159; done
    differ fmi-A fmi-C | cut -f2 | sort -u > drawnfmi.txt
    read -r said_rows said_extra said_count < <(awk '{ for (i = 1; i <= NF; i++) { if ($i == "those") r = $(i + 1); if ($i == "of" && $(i + 1) == "them") { e = $(i - 3); c = $(i - 1) } } }
      END { split("one two three four five six seven eight nine", w, " "); for (k in w) if (w[k] == c) c = k; print r, e, c }' <<< "$repeat_said")
    list=$(sed -E 's/^.*, while //; s/ draw those [0-9]+ rows too.*$//' <<< "$repeat_said")
    { names "$list"; echo "$said_extra"; } | sort -u | diff - drawnfmi.txt > /dev/null ||
      fail "the repeat pass: the README says '$list' and $said_extra draw its rows of null P1Az, the pages draw them on: $(flat < drawnfmi.txt)"
    [ "$said_rows $said_count" = "$rows $devi" ] ||
      fail "the repeat pass: $rows rows of null P1Az in the window, $devi of them with DEVI; the README says $said_rows and $said_count"
  fi
fi
finish
