#!/usr/bin/env bash
# The plot window and the PostScript file draw the same pages. One run of each program
# draws the same pages of the demo well; each window page is grabbed while the closing
# plot waits for its Return (the window then shows the whole page), and the last page of
# each PostScript file is rendered by Ghostscript at the window's scale. Where the two
# hold ink is compared on a coarse grid of cells: coarse enough that the fonts do not
# matter, fine enough that a missing panel, curve or frame shows. A control page (the
# wall plot without its depth frame, PostScript only) must not pass for the window's
# page: the comparison must tell such pages apart.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
qzpid=""
trap 'exec 3>&- 2>/dev/null; [ -n "$qzpid" ] && signal_child TERM "$qzpid"; stop_own_x; rm -rf "$work"' EXIT
inkgrid=$bindir/torvanik_inkgrid
command -v gs >/dev/null || { echo "Ghostscript (gs) missing"; exit 1; }
for prog in "$inkgrid" "$bindir/torvanik_ps" "$bindir/torvanik_qz"; do
  [ -x "$prog" ] || { echo "$prog missing"; exit 1; }
done

# The pages: name | lines typed from the main menu up to 20, which closes the plot (the
# plot opening asks for its defaults, kept, and for the file or window name, NAME.ps) |
# lines typed after the Return that disposes of the plot, back to the main menu.
# Lines are separated by ';'.
pages=(
  "p120|120;301;;p120.ps;20|99"
  "p130|130;210;;p130.ps;20|99"
  "p140|140;800;1100;805;0.2;903;0;905;0;10;;p140.ps;100;2;20|99"
)
# Drawn by the PostScript run only, after the pages: control page | page it must differ from.
controls=(
  "c140|140;907;0;10;;c140.ps;100;2;20|907;1;99|p140"
)
# The comparison: cells across and down, ink grown by pixels, allowed difference per cell.
grid=(--grid 16x12 --grow 3 --tol 0.18)

cp "$examples/demowell.txt" .
printf '  3 %s\n \n' "'Landscape A4'" > nurex9_ini.txt  # PostScript pages: landscape A4
printf ' 2 1\n \n' > kaden1_ini.txt                     # window: fit landscape A4, antialiased
load='
100
1000
demowell.txt
99
99
1000
99
110
101
1000
102
1600
103
21.6
99'
lines() { tr ';' '\n' <<< "$1"; }
has_error_frame() { grep -q '^ \*\*\*  *ERROR  *\*\*\*$' "$1"; }

# 1. The PostScript pages, all in one run.
{
  echo "$load"
  for p in "${pages[@]}" "${controls[@]}"; do
    IFS='|' read -r _ draw back _ <<< "$p"
    lines "$draw"
    echo
    lines "$back"
  done
  echo 9999
} > ps.in
timeout 150 "$bindir/torvanik_ps" < ps.in > ps.txt 2>&1
expect_status "PostScript run" $? 0
has_error_frame ps.txt && fail "PostScript run: an error frame: $(grep -A3 'ERROR  ' ps.txt | head -8)"

# 2. The same pages in the window, driven through a FIFO: each page is grabbed when the
# closing plot waits for its Return, into NAME.win.ppm (NAME.SUFFIX.ppm for a run with a
# suffix). A run with a limit runs with that many descriptors and nothing inherited.
prompt="CR = Return to dispose of the plot"
# Waits until the window program has shown the prompt N times in OUT and waits for input
# there, its display owing it nothing (the window then shows the whole page); false when
# it ended or did not get there within 90 s.
wait_prompt() {
  local prog
  pid=$qzpid wait_for "$2" "$prompt" "$1" 90 && prog=$(pgrep -P "$qzpid") &&
    eventually 90 settled "$prog"
}
window_run() {
  local suffix=$1 limit=$2 label="window run" out=qz.txt err=qz.err k=0 name draw back
  if [ -n "$suffix" ]; then
    label="window run, ulimit -n $limit"
    out=qz.$suffix.txt
    err=qz.$suffix.err
  fi
  start_own_x || return 1
  rm -f in.fifo
  mkfifo in.fifo
  if [ -n "$limit" ]; then
    bash -c 'for fd in $(ls /proc/$$/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
      ulimit -n '"$limit"' && exec timeout 150 "$0"' "$bindir/torvanik_qz" < in.fifo > "$out" 2> "$err" &
  else
    timeout 150 "$bindir/torvanik_qz" < in.fifo > "$out" 2> "$err" &
  fi
  qzpid=$!
  exec 3> in.fifo
  echo "$load" >&3
  for p in "${pages[@]}"; do
    IFS='|' read -r name draw back <<< "$p"
    lines "$draw" >&3
    k=$((k + 1))
    if wait_prompt $k "$out"; then
      size=$("$inkgrid" grab "$name.${suffix:-win}.ppm") || fail "$name: the window could not be grabbed"
      echo "$name: window of $size pixels ($label)"
    else
      fail "$name: the window program did not reach the closing of the plot ($label)"
      break
    fi
    echo >&3
    lines "$back" >&3
  done
  echo 9999 >&3
  exec 3>&-
  wait "$qzpid"
  expect_status "$label" $? 0
  qzpid=""
  has_error_frame "$out" && fail "$label: an error frame: $(grep -A3 'ERROR  ' "$out" | head -8)"
  [ -s "$err" ] && fail "$label: text on the standard error: $(head -3 "$err")"
  stop_own_x
}
window_run "" ""
# Five descriptors: the window keeps one on its display and its fonts are loaded before
# the descriptors run out, so that it draws the very same pixels, but for the clock's
# text of the page header, drawn a few seconds later (a rectangle of a few digits). (The
# sanitizers' runtime needs descriptors of its own.)
if ! ldd "$bindir/torvanik_qz" | grep -q libasan; then
  window_run n5 5
  for p in "${pages[@]}"; do
    IFS='|' read -r name _ <<< "$p"
    [ -s "$name.win.ppm" ] && [ -s "$name.n5.ppm" ] || continue
    "$inkgrid" differ "$name.win.ppm" "$name.n5.ppm" 160 12 > differ.txt ||
      fail "$name: the window under five descriptors does not draw the pixels of the plain run: $(cat differ.txt)"
  done
fi

# 3. Each PostScript page at the window's scale, compared with the window's page.
# Renders the last page of NAME.ps at the scale of the window image WINDOW.ppm (29.7 cm
# wide) to NAME.ps.ppm.
render() {
  local name=$1 win=$2 n w dpi
  if [ ! -s "$name.ps" ] || [ "$(tail -n 1 "$name.ps")" != "%%EOF" ]; then
    fail "$name: $name.ps is missing or incomplete"
    return 1
  fi
  n=$(grep -c '^%%Page:' "$name.ps")
  read -r w _ < <(head -n 2 "$win" | tail -n 1)
  dpi=$(awk -v w="$w" 'BEGIN { printf "%.4f", w / 29.7 * 2.54 }')
  if ! gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -sPAPERSIZE=a4 -dFIXEDMEDIA \
       -r"$dpi" -dFirstPage="$n" -dLastPage="$n" -o "$name.ps.ppm" "$name.ps" > gs.txt 2>&1 ||
     grep -qi error gs.txt; then
    fail "$name: Ghostscript could not render page $n of $name.ps: $(head -3 gs.txt)"
    return 1
  fi
  echo "== $name: page $n of $name.ps"
}
# TORVANIK_INK_KEEP=DIR keeps the images (and both ink pictures side by side) in DIR.
keep=${TORVANIK_INK_KEEP:-}
[ -n "$keep" ] && mkdir -p "$keep"
for p in "${pages[@]}"; do
  IFS='|' read -r name _ <<< "$p"
  [ -s "$name.win.ppm" ] || continue
  render "$name" "$name.win.ppm" || continue
  save=()
  [ -n "$keep" ] && save=(--save "$keep/$name.ink.ppm")
  "$inkgrid" compare "$name.win.ppm" "$name.ps.ppm" --landscape "${grid[@]}" "${save[@]}" ||
    fail "$name: the window's page and the PostScript page hold their ink in different places"
done
for c in "${controls[@]}"; do
  IFS='|' read -r name _ _ against <<< "$c"
  [ -s "$against.win.ppm" ] || continue
  render "$name" "$against.win.ppm" || continue
  echo "(control: must differ from the window's $against)"
  "$inkgrid" compare "$against.win.ppm" "$name.ps.ppm" --landscape "${grid[@]}" > control.txt
  st=$?
  tail -n 2 control.txt
  [ "$st" = 1 ] && grep -q 'cell(s) differ' control.txt ||
    fail "$name: the window's $against passes for the control page $name (status $st)"
done
[ -n "$keep" ] && cp ./*.ppm "$keep"/
finish
