# Shared by the whole-program script tests: sourced with the folder of the programs as $1.
# Each test runs in a fresh working folder; fail() records a failure and the test ends
# with its status.
set -u
bindir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# expect_status WHAT GOT WANTED
expect_status() {
  [ "$2" = "$3" ] || fail "$1: exit status $2, expected $3"
}
# expect_text WHAT FILE TEXT: the file holds the text (fixed string)
expect_text() {
  grep -qF -- "$3" "$2" || fail "$1: no line with '$3' in $2"
}
expect_no_text() {
  if grep -qF -- "$3" "$2"; then fail "$1: unexpected '$3' in $2"; fi
}
# expect_whole_plot WHAT FILE: the PostScript file ends with its trailer, passes
# Ghostscript, and Ghostscript draws the pages it announces.
expect_whole_plot() {
  local what=$1 ps=$2
  if [ ! -s "$ps" ]; then fail "$what: $ps is missing or empty"; return; fi
  [ "$(tail -n 1 "$ps")" = "%%EOF" ] || fail "$what: $ps does not end with its trailer"
  local drawn
  drawn=$(bash "$testsupport/ps_pages.sh" "$ps") || { fail "$what: Ghostscript rejects $ps"; return; }
  local announced
  announced=$(grep -c '^%%Page:' "$ps")
  [ "$drawn" = "$announced" ] || fail "$what: Ghostscript draws $drawn pages, $ps announces $announced"
}
# wait_for FILE TEXT N: waits until the file holds the text N times (15 s at most)
wait_for() {
  for _ in $(seq 300); do
    [ "$(grep -cF -- "$2" "$1")" -ge "$3" ] && return 0
    sleep 0.05
  done
  return 1
}
finish() {
  [ "$failures" = 0 ] && echo "all checks passed"
  exit $((failures > 0))
}
