#!/usr/bin/env bash
# What the window program has written on the console reaches a pipe before it waits on
# its display, not only at its next question: `torvanik_qz < answers | tee log` shows the
# text of the plot's opening while the window is being opened, and the answer to the
# window's name while the window is being made. The console goes through a pipe to a
# reader that notes when each line came; the display is reached through the test relay,
# which hangs (passes nothing more to the server) at once (the opening waits 10 s on a
# server that never answers) or once the display is open (the making of the window waits
# 10 s). In each stage the last line written before the wait came at least 5 s before the
# frame that ends the wait; the console is the same as without a display.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
page_on_own_x

# stamped STAGE STALL: the run through the relay hung after STALL bytes, its console in
# STAGE.txt and each line with the microseconds at which the reader had it in STAGE.ms.
stamped() {
  timeout 60 "$bindir/torvanik_xrelay" --to "$server" --stall-after-bytes "$2" -- \
    "$bindir/torvanik_qz" < answers.txt 2> "$1.err" |
    while IFS= read -r line; do printf '%s %s\n' "${EPOCHREALTIME/./}" "$line"; done > "$1.ms"
  cut -d' ' -f2- "$1.ms" > "$1.txt"
}
# waited STAGE N FRAME: line N of the console came at least 5 s before the line FRAME
# (the first line that holds that text), the end of the wait that followed line N.
waited() {
  local a b
  a=$(sed -n "$2p" "$1.ms" | cut -d' ' -f1)
  b=$(grep -m1 -F -- "$3" "$1.ms" | cut -d' ' -f1)
  if [ -z "$a" ] || [ -z "$b" ]; then
    fail "$1: no line $2, or no line '$3', on the console"
  elif [ $(((b - a) / 1000)) -lt 5000 ]; then
    fail "$1: '$(sed -n "$2p" "$1.txt")' came $(((b - a) / 1000)) ms before '$3': it waited for the display"
  else
    echo "$1: '$(sed -n "$2p" "$1.txt")' came $(((b - a) / 1000)) ms before '$3'"
  fi
}
# line STAGE TEXT: the number of the first line that holds TEXT.
line() { grep -m1 -n -F -- "$2" "$1.txt" | cut -d: -f1; }

# 1. The opening: the server never answers the set-up. The last line written before it
# closes the saving of the window's defaults file.
stamped opening 1
expect_text "opening" opening.txt "does not answer"
n=$(line opening "kaden1_ini.txt updated or created")
waited opening $((${n:-0} + 1)) "COULD NOT OPEN THE PLOT WINDOW"

# 2. The window's making: the link hangs once the display is open. The last line written
# before it is the one before the frame of the window that could not be made.
stamped making 600
expect_text "making" making.txt "does not answer"
n=$(awk '/COULD NOT OPEN THE PLOT WINDOW/ { print last; exit } !/^ \*/ { last = NR }' making.txt)
waited making "${n:-0}" "COULD NOT OPEN THE PLOT WINDOW"

# The console is the same as a run with no display (the reasons of the frames aside).
env -u DISPLAY "$bindir/torvanik_qz" < answers.txt > plain.txt 2> /dev/null
for stage in opening making; do
  [ -s "$stage.err" ] && fail "$stage: text on the standard error: $(head -3 "$stage.err")"
done
steps() { bash "$testsupport/mask.sh" < "$1" | grep -v '^ => '; }
for stage in opening making; do
  cmp -s <(steps "$stage.txt") <(steps plain.txt) ||
    fail "$stage: the console differs from a run without a display: $(diff <(steps "$stage.txt") <(steps plain.txt) | head -5)"
done
finish
