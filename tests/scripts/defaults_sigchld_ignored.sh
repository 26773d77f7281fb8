#!/usr/bin/env bash
# A program started with SIGCHLD ignored (a disposition that exec keeps: `trap '' CHLD`,
# some job runners) saves its defaults file as any other (Portrait A4 chosen at a plot
# opening): the run ends 0 and the file holds the new set-up, whether it is replaced (a new
# inode), or written in place because its rename is refused (the stand-in refuses it as a
# sticky folder or a mount does; a file mounted on its own, where the test may mount), and
# in a sticky folder (mode 1777), a file of another user or of the user's own, saved by a
# user who is not root. Nothing is left beside.
. "$(dirname "$0")/lib.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
nomake_preload

if ! env --ignore-signal=CHLD true 2>/dev/null; then
  echo "SKIP: env cannot start a program with a signal ignored (coreutils 8.31 or later)"
  finish
fi
# The program is started last (timeout's own handler of SIGCHLD would be reset by the exec
# of what it starts): what it is started with, checked.
ignoring=(timeout 60 env -u DISPLAY --ignore-signal=CHLD)
[ "$("${ignoring[@]}" awk '/^SigIgn:/ { print $2 }' /proc/self/status)" = 0000000000010000 ] ||
  fail "the program would not be started with SIGCHLD alone ignored"

landscape=$(printf " 3 'Landscape A4'\n \n")
portrait=$(printf "  1 'Portrait A4'\n ")
# The banner's Return, 10, "Use default settings" no, Portrait A4, the plot file's name,
# 20, the Return that closes the plot, 9999.
printf '\n10\nn\n1\n\n20\n\n9999\n' > portrait.cmd

# run FOLDER [WORD...]: torvanik_ps in the folder with SIGCHLD ignored, the words given put
# before it (env's VAR=VALUE, setpriv's); sets st.
run() {
  local dir=$1
  shift
  (cd "$dir" && exec "${ignoring[@]}" "$@" "$bindir/torvanik_ps") < portrait.cmd > "$dir.txt" 2>&1
  st=$?
}
# saved WHAT FOLDER FILE HOW: the run ended 0, said so, FILE holds the new set-up, nothing
# is left beside; HOW: "replaced" (another inode than $ino) or "in place" (the same).
saved() {
  expect_status "$1" "$st" 0
  expect_text "$1" "$2.txt" "nurex9_ini.txt updated or created"
  expect_no_text "$1" "$2.txt" "LEFT AS IT WAS"
  [ "$(cat "$3")" = "$portrait" ] || fail "$1: $3 holds '$(cat "$3")', not the new set-up"
  if [ "$4" = replaced ]; then
    [ "$(stat -c %i "$3")" != "$ino" ] || fail "$1: written in place, not replaced"
  else
    [ "$(stat -c %i "$3")" = "$ino" ] || fail "$1: replaced, not written in place"
  fi
  [ -z "$(find "$2" -name '*.tmp*')" ] || fail "$1: left beside: $(find "$2" -name '*.tmp*')"
}

what="replaced"
mkdir plain && echo "$landscape" > plain/nurex9_ini.txt
ino=$(stat -c %i plain/nurex9_ini.txt)
run plain
saved "$what" plain plain/nurex9_ini.txt replaced

for how in EPERM EACCES EBUSY EXDEV; do
  what="the rename refused ($how): written in place"
  mkdir "refused$how" && echo "$landscape" > "refused$how/nurex9_ini.txt"
  ino=$(stat -c %i "refused$how/nurex9_ini.txt")
  run "refused$how" LD_PRELOAD="$preload" TORVANIK_NOMAKE_RENAME="$how"
  saved "$what" "refused$how" "refused$how/nurex9_ini.txt" "in place"
done

what="a file mounted on its own: written in place"
mkdir mounted && echo "$landscape" > mounted/src.txt && echo "under the mount" > mounted/nurex9_ini.txt
if [ "$(id -u)" = 0 ]; then own=(unshare -m); else own=(unshare -r -m); fi
if "${own[@]}" true 2>/dev/null; then
  (cd mounted && "${own[@]}" bash -c '
     mount --make-rprivate / && mount --bind src.txt nurex9_ini.txt || exit 77
     exec timeout 60 env -u DISPLAY --ignore-signal=CHLD "$0"' "$bindir/torvanik_ps") \
    < portrait.cmd > mounted.txt 2>&1
  st=$?
  if [ "$st" = 77 ]; then
    echo "SKIP: $what: the bind mount was refused"
  else
    ino=$(stat -c %i mounted/src.txt)
    saved "$what" mounted mounted/src.txt "in place"
    [ "$(cat mounted/nurex9_ini.txt)" = "under the mount" ] || fail "$what: the file under the mount changed"
  fi
else
  echo "SKIP: $what: no mount namespace of its own (neither root nor a user namespace)"
fi

# A sticky folder, saved by nobody: a file of root's that he may write (written in place,
# its owner kept), and a file of his own (replaced).
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: a sticky folder saved by another user: needs root"
elif ! command -v setpriv > /dev/null || ! chmod 755 "$work" ||
     ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$bindir/torvanik_ps"; then
  echo "SKIP: a sticky folder saved by another user: nobody cannot run $bindir/torvanik_ps (setpriv)"
else
  nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  for owner in root:root nobody:nogroup; do
    what="a sticky folder, a file of ${owner%:*}'s saved by nobody"
    dir=sticky${owner%:*}
    mkdir "$dir" && chmod 1777 "$dir" && echo "$landscape" > "$dir/nurex9_ini.txt"
    chown "$owner" "$dir/nurex9_ini.txt" && chmod 666 "$dir/nurex9_ini.txt"
    ino=$(stat -c %i "$dir/nurex9_ini.txt")
    run "$dir" "${nobody[@]}"
    if [ "$owner" = root:root ]; then how="in place"; else how=replaced; fi
    saved "$what" "$dir" "$dir/nurex9_ini.txt" "$how"
    [ "$(stat -c %U:%G:%a "$dir/nurex9_ini.txt")" = "$owner:666" ] ||
      fail "$what: the file is now $(stat -c %U:%G:%a "$dir/nurex9_ini.txt")"
  done
fi
finish
