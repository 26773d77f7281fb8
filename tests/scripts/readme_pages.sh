#!/usr/bin/env bash
# The page tables of README.md (The pages) against the menus that the program prints: every
# page command of the menus of 120, 130 and 140 (the item lines numbered 100 to 399), with
# its menu text, must stand in the README's table of that menu, in the menu's order, and
# the tables must hold no other. The menus are read from a run on the demo well.
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib.sh"
readme=$root/README.md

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
finish
