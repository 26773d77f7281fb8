#!/usr/bin/env bash
# The window program outlives its X server whenever it dies: the demo command file is run
# with a server of its own that is killed at a chosen moment (right after the new-page
# prompt, while a page is drawn, at a console question, while the plot closes). Each run
# must end by itself, within 25 s (60 s under the sanitizers, whose program draws its
# pages several times slower, slower still on a machine that the rest of the suite
# loads), with the end banner and nothing on the standard error;
# where the window is still in use when the server dies, with the frames of a lost or
# unopened window and exit status 1.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
trap 'stop_own_x; rm -rf "$work"' EXIT

# The moments: what the run is called | the console line that triggers the kill | which
# occurrence of it | seconds after it | what the run must show: "frame" (the frame of a
# lost window and status 1, also where the loss is met while the plot is being closed),
# "race" (status 0 or 1: the server may die after the window is gone) | the answers: "file" (the command file itself, always readable) or a
# line number N (a pipe that holds back the answers after line N until the kill, so that
# the program waits at the console with its window open).
# Line 224 of the demo command file is the 20 that closes the demo's third plot (its
# "Ready to close" the third), line 225 the Return that disposes of it: held back, the
# program waits for it at the console with the window open.
moments=(
  "new-page prompt|IT IS SUGGESTED TO CLEAR|1|0.002|frame|file"
  "page drawn|IT IS SUGGESTED TO CLEAR|2|0.08|frame|file"
  "console question|Enter your choice|26|0|frame|file"
  "plot closing|Ready to close the Quartz plot window|3|0|frame|224"
  "plot disposed|Ending QZ context|1|0|race|file"
)
# Under the sanitizers, the memory of a lost window is checked too: what the program still
# holds at its end must be reachable (a leak report fails the run and writes to stderr).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:print_suppressions=0"
bound=25
ldd "$bindir/torvanik_qz" | grep -q libasan && bound=60
t_start=$(date +%s)
# The console is read line by line as it comes: mawk, unless told so, reads its input in
# blocks and would not see the last lines before a wait of the program.
live=()
awk -W version 2>&1 | grep -q mawk && live=(-W interactive)
k=0
for m in "${moments[@]}"; do
  IFS='|' read -r what trigger nth delay sure feed <<< "$m"
  k=$((k + 1))
  dir=run$k
  mkdir "$dir"
  cp "$examples"/*.txt "$dir"/
  start_own_x 1600x1200x24 > "$dir/x.txt" || { fail "$what: no X server could be started"; continue; }
  # The console, line by line as the program flushes it (before each read); the kill is
  # sent from the reader. A run that does not end within its bound hangs.
  (cd "$dir"
   if [ "$feed" = file ]; then
     timeout -s KILL "$bound" "$bindir/torvanik_qz" < "$examples/demo.cmd" 2> err.txt
   else
     # The rest of the answers once the server is dead and the program, waiting at the
     # console, has given its window up (it then waits on the console alone), within the
     # run's own bound.
     mkfifo in.fifo
     timeout -s KILL "$bound" "$bindir/torvanik_qz" < in.fifo 2> err.txt &
     run=$!
     gave_up() { local p; p=$(pgrep -P "$run") && waits_in "$p" console 1; }
     (sed -n "1,${feed}p" "$examples/demo.cmd"
      eventually "$bound" test -s fired.txt && eventually "$bound" gave_up
      sed -n "$((feed + 1)),\$p" "$examples/demo.cmd") > in.fifo
     wait "$run"
   fi
   echo $? > status.txt) |
    awk "${live[@]}" -v trig="$trigger" -v nth="$nth" -v delay="$delay" -v xpid="$own_xpid" \
      -v con="$dir/console.txt" -v mark="$dir/fired.txt" '
      { print > con
        if (!fired && index($0, trig) && ++seen == nth) {
          system((delay != "0" ? "sleep " delay "; " : "") "kill -KILL " xpid)
          fired = 1
          print "fired" > mark; close(mark)
          "date +%s%N" | getline t_kill; close("date +%s%N")
        }
        # A server that died is no server that resets: the next opening gives up at once.
        if (fired && !refused && index($0, "COULD NOT OPEN THE PLOT WINDOW")) {
          refused = 1
          "date +%s%N" | getline t_ref; close("date +%s%N")
          print int((t_ref - t_kill) / 1000000) > (mark ".refused"); close(mark ".refused")
        } }'
  st=$(cat "$dir/status.txt")
  stop_own_x
  fired=""
  [ -s "$dir/fired.txt" ] && fired=yes
  hung=""
  if [ "$st" = 137 ]; then
    hung=yes
    fail "$what: HUNG, the program did not end within $bound s (after $(tail -n 1 "$dir/console.txt"))"
  fi
  [ -n "$fired" ] || { fail "$what: the trigger '$trigger' was not seen $nth times"; continue; }
  [ -n "$hung" ] && continue
  if [ "$sure" = race ]; then
    [ "$st" = 0 ] || [ "$st" = 1 ] || fail "$what: exit status $st, expected 0 or 1"
  else
    expect_status "$what" $st 1
  fi
  if [ "$sure" = frame ] && ! grep -qF "THE PLOT WINDOW WAS LOST" "$dir/console.txt" &&
    ! grep -qF "COULD NOT OPEN THE PLOT WINDOW" "$dir/console.txt"; then
    fail "$what: no frame of a lost or unopened window"
  fi
  expect_text "$what" "$dir/console.txt" "TERMINATED ON"
  if [ -s "$dir/fired.txt.refused" ] && [ "$(cat "$dir/fired.txt.refused")" -ge 5000 ]; then
    fail "$what: the opening after the server died took $(cat "$dir/fired.txt.refused") ms"
  fi
  [ -s "$dir/err.txt" ] && fail "$what: text on the standard error: $(head -3 "$dir/err.txt")"
done
echo "$k runs in $(($(date +%s) - t_start)) s"
finish
