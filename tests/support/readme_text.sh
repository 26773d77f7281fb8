# Sourced by the checks of the README's examples (after tests/scripts/lib.sh, with $root the
# project folder): the pieces of README.md that a check runs, whether a run took its answers,
# and the counts of a console that it compares them with; real_folder finds the real logs.
readme=$root/README.md
. "$root/tests/realdata/real_folder.sh"

# block HEADING N: the N-th fenced block after the line HEADING of the README.
block() {
  awk -v h="$1" -v want="$2" '
    $0 == h { on = 1; next }
    on && /^```/ { n++; if (n == 2 * want) exit; next }
    on && n == 2 * want - 1' "$readme"
}
# section HEADING: the lines of the README under the line HEADING, up to the next heading.
section() {
  awk -v h="$1" '$0 == h { on = 1; next } on && /^#/ { exit } on' "$readme"
}
# flat: the lines of a text joined into one, blanks squeezed (a list item's indentation too).
flat() { tr '\n' ' ' | tr -s ' '; }
# tokens: a list of code spans and "(empty)" turned into answer lines.
tokens() { grep -oE '`[^`]*`|\(empty\)' | sed -e 's/^`//' -e 's/`$//' -e 's/^(empty)$//'; }
# fenced HEADING N: the N-th fenced block of a section (a block inside a list item loses its
# indentation).
fenced() {
  section "$1" | awk -v want="$2" '
    /^ *```/ { n++; if (n == 2 * want) exit; if (n == 2 * want - 1) { match($0, /^ */); ind = RLENGTH }; next }
    n == 2 * want - 1 { print substr($0, ind + 1) }'
}
# said TEXT START: the first code span of TEXT that starts with START (a regular expression).
said() { grep -oE "\`$2[^\`]*\`" <<< "$(flat <<< "$1")" | head -n 1 | tr -d '`'; }
# counts CONSOLE: "code=count" of every class, couple or category block with a count above 0.
counts() {
  awk '{ l3 = l2; l2 = l1; l1 = $0 }
    /Number of   tested data =/ { code = l3; gsub(/ /, "", code) }
    /Number of retained data =/ && $NF > 0 { print code "=" $NF }' "$1" | sort
}
# retained CONSOLE: "title<TAB>count" of every test block of the console, in order: the
# title is the first line after the dashes that open the block ("R+R", "|DC| Positive test",
# "|DC| >      10.000"), its blanks squeezed.
retained() {
  awk '/^ -+$/ { after = 1; next }
    after { t = $0; gsub(/^ +| +$/, "", t); gsub(/  +/, " ", t); after = 0 }
    /^ Number of retained data =/ { print t "\t" $NF }' "$1"
}
# take WHAT ANSWERS CONSOLE STATUS: the run ended by itself, with status 0, without a frame,
# and took every line of the answers file (a line taken shows "New value" or is a pause).
take() {
  local what=$1 answers=$2 console=$3 st=$4
  expect_status "$what" "$st" 0
  if has_frame "$console"; then
    fail "$what: a frame, first at line $(grep -n -m1 -E '^ (\*{50}|/{50})$' "$console" | cut -d: -f1) of $console"
  fi
  local lines taken
  lines=$(wc -l < "$answers")
  taken=$(grep -c -e 'New value' -e 'HIT RETURN' "$console")
  [ "$lines" = "$taken" ] || fail "$what: $taken answers taken, the file holds $lines lines"
  expect_text "$what" "$console" "TERMINATED ON"
}
