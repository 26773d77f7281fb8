#!/usr/bin/env bash
# The window program outlives its X server whenever it dies: the demo command file is run
# with a server of its own that is killed at a chosen moment (right after the new-page
# prompt, while a page is drawn, at a console question, while the plot closes). Each run
# must end by itself, within 20 s, with the frames of a lost or unopened window, the end
# banner, exit status 1 and nothing on the standard error.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
trap 'stop_own_x; rm -rf "$work"' EXIT

# The moments: what the run is called | the console line that triggers the kill | which
# occurrence of it | seconds after it.
moments=(
  "new-page prompt|IT IS SUGGESTED TO CLEAR|1|0.002"
  "page drawn|IT IS SUGGESTED TO CLEAR|2|0.08"
  "console question|Enter your choice|26|0"
  "plot closing|Ready to close the Quartz plot window|1|0"
  "plot disposed|Ending QZ context|1|0"
)
t_start=$(date +%s)
k=0
for m in "${moments[@]}"; do
  IFS='|' read -r what trigger nth delay <<< "$m"
  k=$((k + 1))
  dir=run$k
  mkdir "$dir"
  cp "$examples"/*.txt "$dir"/
  start_own_x 1600x1200x24 > "$dir/x.txt" || { fail "$what: no X server could be started"; continue; }
  # The console, line by line as the program flushes it (before each read); the kill is
  # sent from the reader. A run that does not end within 25 s hangs.
  (cd "$dir" && timeout -s KILL 25 "$bindir/torvanik_qz" < "$examples/demo.cmd" 2> err.txt
   echo $? > status.txt) |
    awk -v trig="$trigger" -v nth="$nth" -v delay="$delay" -v xpid="$own_xpid" \
      -v con="$dir/console.txt" -v mark="$dir/fired.txt" '
      { print > con
        if (!fired && index($0, trig) && ++seen == nth) {
          system((delay != "0" ? "sleep " delay "; " : "") "kill -KILL " xpid)
          fired = 1
          print "fired" > mark
        } }'
  st=$(cat "$dir/status.txt")
  stop_own_x
  fired=""
  [ -s "$dir/fired.txt" ] && fired=yes
  hung=""
  if [ "$st" = 137 ]; then
    hung=yes
    fail "$what: HUNG, the program did not end within 25 s (after $(tail -n 1 "$dir/console.txt"))"
  fi
  [ -n "$fired" ] || { fail "$what: the trigger '$trigger' was not seen $nth times"; continue; }
  [ -n "$hung" ] && continue
  expect_status "$what" $st 1
  if ! grep -qF "THE PLOT WINDOW WAS LOST" "$dir/console.txt" &&
    ! grep -qF "COULD NOT OPEN THE PLOT WINDOW" "$dir/console.txt"; then
    fail "$what: no frame of a lost or unopened window"
  fi
  expect_text "$what" "$dir/console.txt" "TERMINATED ON"
  [ -s "$dir/err.txt" ] && fail "$what: text on the standard error: $(head -3 "$dir/err.txt")"
done
echo "$k runs in $(($(date +%s) - t_start)) s"
finish
