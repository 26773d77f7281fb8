#!/usr/bin/env bash
# A run killed (SIGKILL, which nothing can catch) at each step of the saving of its defaults
# file leaves nothing beside it, and the file holds the old or the new text whole. strace
# kills the program as it enters one system call of the saving: the new file made with no
# name (its owner given), its text written (the owner given again before the rename), its
# sync, its naming, the rename, the sync of the folder; for a file that did not exist, its
# sync, its naming under its own name, the sync of the folder; the window program's file
# the same at its sync. Between the naming and the rename, two calls in a row, a kill
# leaves the new text beside, whole, under its temporary name: that one moment is shown,
# not hidden.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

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

# killed WHAT CALL WHEN OLD AFTER [LEFT]: torvanik_ps, in a folder of mode 777 holding the
# defaults file OLD ("" for none), killed as it enters the WHEN-th CALL; the run was killed,
# the file holds AFTER ("" for no file) and nothing else is left beside it; with LEFT, the
# new text is left whole under a temporary name.
n=0
killed() {
  local what=$1 call=$2 when=$3 old=$4 after=$5 left=${6:-} dir
  n=$((n + 1))
  dir=k$n
  mkdir "$dir" && chmod 777 "$dir"
  [ -z "$old" ] || echo "$old" > "$dir/nurex9_ini.txt"
  # (The shell's own line about the killed command goes nowhere.)
  st=$({ (cd "$dir" && exec env -u DISPLAY timeout 60 strace -qq -o /dev/null -e trace="$call" \
          -e inject="$call:signal=KILL:when=$when" "$bindir/torvanik_ps") < portrait.cmd \
          > "$dir.txt" 2>&1; } 2>/dev/null; echo $?)
  expect_status "$what: killed" "$st" 137
  if [ -z "$after" ]; then
    [ ! -e "$dir/nurex9_ini.txt" ] || fail "$what: a file was made: '$(cat "$dir/nurex9_ini.txt")'"
  else
    [ "$(cat "$dir/nurex9_ini.txt")" = "$after" ] ||
      fail "$what: the file holds '$(cat "$dir/nurex9_ini.txt")', not '$after'"
  fi
  local beside
  beside=$(cd "$dir" && ls -A | grep -v '^nurex9_ini.txt$')
  if [ -n "$left" ]; then
    [[ "$beside" == nurex9_ini.txt.tmp* && "$(cat "$dir/$beside")" = "$portrait" ]] ||
      fail "$what: not the new text whole beside, but '$beside'"
  else
    [ -z "$beside" ] || fail "$what: left beside: $beside"
  fi
}

killed "the new file made" fchown 1 "$landscape" "$landscape"
killed "its text written" fchown 2 "$landscape" "$landscape"
killed "at its sync" fsync 1 "$landscape" "$landscape"
killed "at its naming" linkat 1 "$landscape" "$landscape"
killed "named, at the rename" rename 1 "$landscape" "$landscape" left
killed "at the sync of the folder" fsync 2 "$landscape" "$portrait"
killed "a new file, at its sync" fsync 1 "" ""
killed "a new file, at its naming" linkat 1 "" ""
killed "a new file, at the sync of the folder" fsync 2 "" "$portrait"

# The window program's defaults file at its sync: the banner's Return, 10, "Use default
# settings" no, set-up 2, antialiasing 0, the window's name, 20, the Return that disposes
# of the plot, 9999.
what="the window program, at the sync of its defaults file"
if start_own_x; then
  mkdir qz && chmod 777 qz && printf ' 1 1\n \n' > qz/kaden1_ini.txt
  printf '\n10\nn\n2\n0\n\n20\n\n9999\n' > window.cmd
  st=$({ (cd qz && exec timeout 60 strace -qq -o /dev/null -e trace=fsync \
          -e inject=fsync:signal=KILL:when=1 "$bindir/torvanik_qz") < window.cmd > qz.txt 2>&1; } \
          2>/dev/null; echo $?)
  expect_status "$what: killed" "$st" 137
  [ "$(cat qz/kaden1_ini.txt)" = "$(printf ' 1 1\n ')" ] || fail "$what: the file holds '$(cat qz/kaden1_ini.txt)'"
  [ "$(ls -A qz)" = kaden1_ini.txt ] || fail "$what: left beside: $(ls -A qz)"
  stop_own_x
else
  fail "$what: no X server"
fi
finish
