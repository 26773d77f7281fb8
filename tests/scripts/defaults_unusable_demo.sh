#!/usr/bin/env bash
# The demo command file, which answers yes to "Use default settings" at each of its three
# plot openings, in a folder whose defaults file cannot be used: a named pipe (another
# program waits on it to write into it), a folder, a file that the user may neither read
# nor write. Each opening takes the built-in set-up and tries to save it; the refused save
# is told in a frame that asks nothing, so that the run stays in step: every answer of the
# file is taken by the question it was written for, every page is drawn (29 in log.ps, 5 in
# statplot.1.ps, 5 in wellpers.ps) and the run ends with status 0. The defaults file is left
# as it was: the pipe is never opened (its writer still waits), the folder and the file
# keep their type, owner, permissions, size and time. torvanik_qz likewise with
# kaden1_ini.txt (no display: its plots have no window, its run ends with status 1, in
# step).
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
# A writer still waiting on a pipe when the test ends (a check left out) is let go.
trap '[ -z "${peer:-}" ] || signal_child KILL "$peer"; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cp "$examples/demo.cmd" demo.in
not_root

# What is kept of a defaults file: its type, owner, permissions, size, time and inode.
kept() { stat -c '%F %U %a %s %Y %i' "$1"; }

# make PROGRAM CASE FILE: the folder PROGRAM.CASE with the demo's files, FILE in it as the
# case has it; the folder and the demo's files are the user's own.
make() {
  local d=$1.$2
  mkdir "$d" && cp "$examples"/demowell.txt "$examples"/demo_bo.txt "$examples"/demo_pow.txt "$d"/
  case $2 in
    pipe) mkfifo "$d/$3" ;;
    folder) mkdir "$d/$3" ;;
    closed) printf ' 3\n \n' > "$d/$3" && mine "$d/$3" && chmod 000 "$d/$3" ;;
  esac
  mine "$d"
  kept "$d/$3" > "$d.kept"
  cp demo.in "$d.in"
}
# start PROGRAM CASE: the demo in the background, as the user who is not root in the case
# of the closed file; its pid in runs.
runs=()
start() {
  local who=()
  [ "$2" = closed ] && who=("${other[@]}")
  (cd "$1.$2" && exec env -u DISPLAY timeout 60 "${who[@]}" "$bindir/$1") < "$1.$2.in" > "$1.$2.txt" 2>&1 &
  runs+=($!)
}
# cases: the cases that can be run here (the closed file only where a user who is not root
# can run the program).
cases=(pipe folder)
[ -n "$other_ok" ] && cases+=(closed)

# check PROGRAM CASE FILE STATUS FIRST FRAME: the run ended with STATUS by itself, took
# every answer, asked nothing after the refused save; the frame of the first save, from
# its line FIRST on, holds the lines FRAME (joined by |); the file is kept.
check() {
  local what="$1, $3 ${said[$2]}" st
  st=$(cat "$1.$2.st")
  [ "$st" != 124 ] || fail "$what: the run waited"
  expect_status "$what" "$st" "$4"
  all_answers_taken "$1.$2"
  expect_no_text "$what" "$1.$2.txt" "RESUME"
  expect_text "$what" "$1.$2.txt" "TERMINATED ON"
  local frame
  frame=$(awk -v ini=" updating or creating $3" -v first=" $5" '
    $0 == ini { on = 1 } on && $0 == first { n = 4 } n > 0 { print; n--; if (!n) exit }' \
    "$1.$2.txt" | tr '\n' '|')
  [ "$frame" = "$6" ] || fail "$what: not the frame of a save refused that asks nothing: '$frame'"
  [ "$(kept "$1.$2/$3")" = "$(cat "$1.$2.kept")" ] || fail "$what: $3 was changed: $(kept "$1.$2/$3")"
  [ "$2" != folder ] || [ -z "$(ls -A "$1.$2/$3")" ] || fail "$what: something was written into the folder $3"
}
# Three plot openings, three saves refused.
saves() {
  [ "$(grep -c "^ Could not update or create $3$" "$1.$2.txt")" = 3 ] ||
    fail "$1, $3 ${said[$2]}: $(grep -c "^ Could not update or create $3$" "$1.$2.txt") saves refused, not 3"
}
declare -A said=([pipe]="a named pipe" [folder]="a folder" [closed]="a file closed to the user")
declare -A why=([pipe]="is a named pipe, not a text file to write" [folder]="Is a directory"
  [closed]="Permission denied")

# run_cases PROGRAM FILE WRITTEN: every case of PROGRAM with its defaults file FILE, at once,
# a writer waiting on the pipe with the text WRITTEN; the status of each in PROGRAM.CASE.st.
run_cases() {
  runs=()
  for c in "${cases[@]}"; do make "$1" "$c" "$2"; done
  printf '%s' "$3" > "$1.written"
  waiting_peer writer "$1.pipe/$2" "$1.written"
  for c in "${cases[@]}"; do start "$1" "$c"; done
  for k in "${!runs[@]}"; do wait "${runs[$k]}"; echo $? > "$1.${cases[$k]}.st"; done
}

run_cases torvanik_ps nurex9_ini.txt $' 3\n \n'
for c in "${cases[@]}"; do
  check torvanik_ps "$c" nurex9_ini.txt 0 "${why[$c]}" \
    " ${why[$c]}| Could not update or create nurex9_ini.txt| => altered defaults are not saved for next run| => Proceeding|"
  saves torvanik_ps "$c" nurex9_ini.txt
  # Each plot file: its pages, and its trailer as its last line.
  pages=$(cd "torvanik_ps.$c" && awk '/^%%Page:/ { n[FILENAME]++ } { last[FILENAME] = $0 }
    END { for (f in last) printf "%s %d %s\n", f, n[f], last[f] }' *.ps 2> /dev/null | sort | tr '\n' '|')
  [ "$pages" = "log.ps 29 %%EOF|statplot.1.ps 5 %%EOF|wellpers.ps 5 %%EOF|" ] ||
    fail "torvanik_ps, nurex9_ini.txt ${said[$c]}: not the demo's pages and trailers: '$pages'"
done
# The pipe's writer still waits: no run opened the pipe.
peer_kept "torvanik_ps, nurex9_ini.txt a named pipe"

# torvanik_qz, without a display: the same answers, the same refusals, no window.
run_cases torvanik_qz kaden1_ini.txt $' 2 1\n \n'
for c in "${cases[@]}"; do
  check torvanik_qz "$c" kaden1_ini.txt 1 "Plot defaults file kaden1_ini.txt" \
    " Plot defaults file kaden1_ini.txt| ${why[$c]}| ==> THE FILE IS NOT WRITTEN| **************************************************|"
  saves torvanik_qz "$c" kaden1_ini.txt
  [ "$(grep -c '^ COULD NOT OPEN THE PLOT WINDOW$' "torvanik_qz.$c.txt")" = 3 ] ||
    fail "torvanik_qz, kaden1_ini.txt ${said[$c]}: not the three plots without a window"
done
peer_kept "torvanik_qz, kaden1_ini.txt a named pipe"
finish
