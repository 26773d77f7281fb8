#!/usr/bin/env bash
# A run killed (SIGKILL, which nothing can catch) at each step of the saving of its defaults
# file leaves nothing beside it, and the file holds the old or the new text whole. strace
# kills the program as it enters one system call of the saving: the new file made with no
# name (its owner given), its text written (the owner given again before the rename), its
# sync, the making of the child that names it beside the old file and renames it over it,
# the wait for that child (before its naming, and between its naming and its rename: the
# child ends the pair), the sync of the folder; the child itself killed at its naming and
# at its rename (the run says the file was left as it was, and removes the name given);
# for a file that did not exist, its sync, its naming under its own name, the sync of the
# folder; the window program the same at its sync, and while its child is at work at a
# second saving (its window's thread then runs). The order of the naming, the kill and
# the rename is read from the trace. Where the kill must come between two steps of the
# child, each step waits for the one before it (the stand-in of the machine,
# tests/support/stopgap/nomake, orders them: TORVANIK_NOMAKE_ORDER), whatever the load of
# the machine, and the child's step after the kill tells that it came after it.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
nomake_preload

if ! command -v strace > /dev/null; then
  echo "SKIP: strace missing (package strace)"
  finish
fi
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "SKIP: strace may not trace here"
  finish
fi

landscape=$(printf " 3 'Landscape A4'\n \n")
portrait=$(printf "  1 'Portrait A4'\n ")
# The banner's Return, 10, "Use default settings" no, Portrait A4, the plot file's name,
# 20, the Return that closes the plot, 9999.
printf '\n10\nn\n1\n\n20\n\n9999\n' > portrait.cmd

# The naming (linkat), the kill (of a process and its threads: once) and the rename in a
# trace of strace, in their order.
events() {
  awk 'function event(e) { if (e != last) printf "%s%s", sep, e; sep = " "; last = e }
       /linkat/ && / = 0/ { event("named") }
       /rename/ && / = 0/ { event("renamed") }
       /killed by SIGKILL/ { event("killed") }' "$1"
}

# seen WHAT TRACE ORDER STEPS: the events of the trace are ORDER. Where the child's steps
# were ordered (STEPS), the step that waits for the end of its parent (the kill) waited
# for it (its mark .orphan), and the trace holds the kill; the place of the kill is taken
# from that mark, not from the trace, which may show that step before the kill (the
# tracer hears of its newest process first).
seen() {
  local what=$1 got order=$3
  got=$(events "$2")
  if [ -n "$4" ]; then
    compgen -G "$mark.*.orphan" > /dev/null ||
      fail "$what: the child's step did not wait for the end of its parent"
    [[ " $got " == *" killed "* ]] || fail "$what: the trace shows no kill: '$got'"
    got=$(without_kill "$got")
    order=$(without_kill "$order")
  fi
  [ "$got" = "$order" ] || fail "$what: the trace shows '$(events "$2")', not '$3'"
}
without_kill() {
  local w=" $1 "
  w=${w// killed / }
  w=${w# }
  echo "${w% }"
}

# The calls traced: those of the saving, so that each one injected is seen.
calls=fchown,fsync,clone,wait4,linkat,rename

# traced ORDER INJECTION...: in $traced, the options of strace for the injections given
# (-e inject=...) and, with ORDER (not empty), the program's environment that orders the
# steps of its child (TORVANIK_NOMAKE_ORDER, then its number among the children when not
# the first: ORDER or ORDER@N), with the mark of its naming beside $mark.
traced() {
  local i
  traced=()
  if [ -n "$1" ]; then
    traced=(-E "LD_PRELOAD=$preload" -E "TORVANIK_NOMAKE_ORDER=${1%@*}" -E "TORVANIK_NOMAKE_MARK=$mark")
    [[ $1 == *@* ]] && traced+=(-E "TORVANIK_NOMAKE_ORDER_AT=${1#*@}")
  fi
  shift
  for i in "$@"; do traced+=(-e "inject=$i"); done
}

# killed WHAT OLD AFTER STATUS ORDER STEPS INJECTION...: torvanik_ps, in a folder of mode
# 777 holding the defaults file OLD ("" for none), run under strace (its children
# followed) with the injections given (-e inject=...), its child's steps in the order STEPS
# (traced); the run ends with STATUS (137: killed; 1: the child was killed, and the run
# says the file was left as it was), the file holds AFTER ("" for no file) and nothing else
# is left beside it; ORDER (when not empty): the events of the trace.
n=0
killed() {
  local what=$1 old=$2 after=$3 status=$4 order=$5 dir
  n=$((n + 1))
  dir=k$n
  mark=$work/$dir.named
  traced "${@:6}"
  mkdir "$dir" && chmod 777 "$dir"
  [ -z "$old" ] || echo "$old" > "$dir/nurex9_ini.txt"
  # (The shell's own line about the killed command goes nowhere.)
  st=$({ (cd "$dir" && exec env -u DISPLAY timeout 60 strace -f -q -o "../$dir.trace" \
          -e trace="$calls" "${traced[@]}" "$bindir/torvanik_ps") < portrait.cmd \
          > "$dir.txt" 2>&1; } 2>/dev/null; echo $?)
  expect_status "$what" "$st" "$status"
  if [ "$status" = 1 ]; then
    [ "$(grep -A1 -Fx " Interrupted system call" "$dir.txt")" = \
      "$(printf ' Interrupted system call\n ==> THE FILE IS LEFT AS IT WAS')" ] ||
      fail "$what: not said that the file was left as it was"
  fi
  if [ -z "$after" ]; then
    [ ! -e "$dir/nurex9_ini.txt" ] || fail "$what: a file was made: '$(cat "$dir/nurex9_ini.txt")'"
  else
    [ "$(cat "$dir/nurex9_ini.txt")" = "$after" ] ||
      fail "$what: the file holds '$(cat "$dir/nurex9_ini.txt")', not '$after'"
  fi
  local beside
  beside=$(cd "$dir" && ls -A | grep -v -e '^nurex9_ini.txt$' -e '^well.ps$')  # (its plot)
  [ -z "$beside" ] || fail "$what: left beside: $beside"
  [ -z "$order" ] || seen "$what" "$dir.trace" "$order" "$6"
}

L=$landscape
P=$portrait
# The run killed at its steps.
killed "the new file made" "$L" "$L" 137 "killed" "" fchown:signal=KILL:when=1
killed "its text written" "$L" "$L" 137 "killed" "" fchown:signal=KILL:when=2
killed "at its sync" "$L" "$L" 137 "killed" "" fsync:signal=KILL:when=1
killed "as it makes the child" "$L" "$L" 137 "killed" "" clone:signal=KILL:when=1
killed "waiting, before the child's naming" "$L" "$P" 137 "killed named renamed" \
  ended-named wait4:signal=KILL:when=1
killed "waiting, between the child's naming and its rename" "$L" "$P" 137 \
  "named killed renamed" named-ended wait4:signal=KILL:when=1
killed "at the sync of the folder" "$L" "$P" 137 "named renamed killed" "" fsync:signal=KILL:when=2
# The child killed.
killed "the child, at its naming" "$L" "$L" 1 "killed" "" linkat:signal=KILL:when=1
killed "the child, named, at the rename" "$L" "$L" 1 "named killed" "" rename:signal=KILL:when=1
# A file that did not exist.
killed "a new file, at its sync" "" "" 137 "killed" "" fsync:signal=KILL:when=1
killed "a new file, at its naming" "" "" 137 "killed" "" linkat:signal=KILL:when=1
killed "a new file, at the sync of the folder" "" "$P" 137 "named killed" "" fsync:signal=KILL:when=2

# The window program (its X server of its own): qz_killed WHAT CMD AFTER ORDER STEPS
# INJECTION... as killed, for kaden1_ini.txt holding set-up 1 with antialiasing 1, the
# answers of CMD; the run killed.
qz_killed() {
  local what="the window program, $1" cmd=$2 after=$3 order=$4
  mark=$work/qz.named
  traced "${@:5}"
  rm -rf qz && mkdir qz && chmod 777 qz && printf ' 1 1\n \n' > qz/kaden1_ini.txt
  st=$({ (cd qz && exec timeout 60 strace -f -q -o ../qz.trace -e trace="$calls" \
          "${traced[@]}" "$bindir/torvanik_qz") < "$cmd" > qz.txt 2>&1; } 2>/dev/null; echo $?)
  expect_status "$what: killed" "$st" 137
  [ "$(cat qz/kaden1_ini.txt)" = "$after" ] || fail "$what: the file holds '$(cat qz/kaden1_ini.txt)'"
  [ "$(ls -A qz)" = kaden1_ini.txt ] || fail "$what: left beside: $(ls -A qz)"
  seen "$what" qz.trace "$order" "$5"
}

# The banner's Return, 10, "Use default settings" no, set-up 2, antialiasing 0, the
# window's name, 20, the Return that disposes of the plot, 9999; twice.cmd: then 10, no,
# set-up 3, antialiasing 1, the window's name, 20, Return, 9999 (the first window has left a
# thread of its own running).
printf '\n10\nn\n2\n0\n\n20\n\n9999\n' > window.cmd
printf '\n10\nn\n2\n0\n\n20\n\n10\nn\n3\n1\n\n20\n\n9999\n' > twice.cmd
if start_own_x; then
  qz_killed "at the sync of its defaults file" window.cmd "$(printf ' 1 1\n ')" "killed" "" \
    fsync:signal=KILL:when=1
  qz_killed "saving again, between the child's naming and its rename" twice.cmd \
    "$(printf ' 3 1\n ')" "named renamed named killed renamed" named-ended@2 \
    wait4:signal=KILL:when=2
  stop_own_x
else
  fail "the window program: no X server"
fi
finish
