#!/usr/bin/env bash
# The plot defaults file rewritten (Portrait A4 chosen at a plot opening) keeps what a
# write in place kept: its owner and group, its other names (hard links), the symbolic
# link it is reached through (one that leads nowhere yet makes its target), a file mounted
# on its own (as a container mounts one settings file). Links without end are reported and
# nothing is replaced. Where a new file could not be what the old one was, or cannot take
# its place, the file is written over and cut, and the run ends 0: a folder that takes no
# new file, or has no inode or room left for one; a user who is not root, with a file of
# another user that he may write (the new file could not be given its owner), also in a
# sticky folder; a rename refused. A write refused at its first byte there (ulimit -f 0)
# leaves the old file, and so does a sync that fails: the frame says why. A folder that
# fails to store the rename fails the run, and its frame does not say that the file was
# left as it was. The window program names the reason of a defaults file that it could not
# write (links without end, a read-only disk) and ends as torvanik_ps does.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
nomake_preload

landscape=$(printf " 3 'Landscape A4'\n \n")
portrait=$(printf "  1 'Portrait A4'\n ")
# The banner's Return, 10, "Use default settings" no, Portrait A4, the plot file's name,
# 20, the Return that closes the plot, 9999.
printf '\n10\nn\n1\n\n20\n\n9999\n' > portrait.cmd

# run FOLDER [VAR=VALUE...]: torvanik_ps in the folder (made by the caller) with the
# environment given, and $limit, when set, as a file-size limit.
run() {
  local dir=$1
  shift
  (cd "$dir" && { [ -z "${limit:-}" ] || ulimit -f "$limit"; } &&
     exec env -u DISPLAY "$@" timeout 60 "$bindir/torvanik_ps") < portrait.cmd 2>&1 | cat > "$dir.txt"
  st=${PIPESTATUS[0]}
}
# rewritten WHAT FOLDER FILE: the run ended 0 and FILE holds the new set-up.
rewritten() {
  expect_status "$1" "$st" 0
  expect_text "$1" "$2.txt" "nurex9_ini.txt updated or created"
  [ "$(cat "$3")" = "$portrait" ] || fail "$1: $3 holds '$(cat "$3")', not the new set-up"
}
# not_whole WHAT FOLDER TEXT REASON STATE: the run ended 1, the defaults file holds TEXT, and
# its frame says that it could not be written whole, the reason, and "==> THE FILE IS" STATE.
not_whole() {
  expect_status "$1" "$st" 1
  [ "$(cat "$2/nurex9_ini.txt")" = "$3" ] || fail "$1: the file holds '$(cat "$2/nurex9_ini.txt")'"
  [ "$(grep -A3 '^ Plot defaults file nurex9_ini.txt$' "$2.txt" | tail -3 | tr -d '\n')" = \
    " could not be written whole $4 ==> THE FILE IS $5" ] ||
    fail "$1: not the frame of the file $5, with its reason $4"
}
# no_leftover WHAT FOLDER: no file written beside is left.
no_leftover() {
  [ -z "$(find "$2" -name '*.tmp*')" ] || fail "$1: left beside: $(find "$2" -name '*.tmp*')"
}

what="owner nobody:nogroup"
mkdir owner && echo "$landscape" > owner/nurex9_ini.txt
if chown nobody:nogroup owner/nurex9_ini.txt 2>/dev/null; then
  run owner
  rewritten "$what" owner owner/nurex9_ini.txt
  [ "$(stat -c %U:%G owner/nurex9_ini.txt)" = nobody:nogroup ] ||
    fail "$what: the file is now $(stat -c %U:%G owner/nurex9_ini.txt)"
  no_leftover "$what" owner
else
  echo "SKIP: $what: giving a file away needs root"
fi

what="a second hard link"
mkdir hard && echo "$landscape" > hard/nurex9_ini.txt && ln hard/nurex9_ini.txt hard/other.txt
run hard
rewritten "$what" hard hard/nurex9_ini.txt
[ "$(cat hard/other.txt)" = "$portrait" ] || fail "$what: the other name keeps the old text"
[ "$(stat -c %i hard/nurex9_ini.txt)" = "$(stat -c %i hard/other.txt)" ] ||
  fail "$what: the two names were parted"
no_leftover "$what" hard

what="a link that leads nowhere yet"
mkdir -p dangling/sub && ln -s sub/target.txt dangling/nurex9_ini.txt
run dangling
rewritten "$what" dangling dangling/sub/target.txt
[ -L dangling/nurex9_ini.txt ] || fail "$what: the link was replaced"
no_leftover "$what" dangling

what="links without end"
mkdir loop && ln -s loop.txt loop/nurex9_ini.txt && ln -s nurex9_ini.txt loop/loop.txt
run loop
expect_status "$what" "$st" 0  # the user's fault: the run goes on
expect_text "$what" loop.txt "Too many levels of symbolic links"
expect_text "$what" loop.txt "Could not update or create nurex9_ini.txt"
[ -L loop/nurex9_ini.txt ] && [ -L loop/loop.txt ] || fail "$what: a link was replaced"
[ "$(ls loop | sort | tr '\n' ' ')" = "loop.txt nurex9_ini.txt well.ps " ] ||
  fail "$what: files $(ls loop | tr '\n' ' ')"

what="a file mounted on its own"
mkdir mounted && echo "$landscape" > mounted/src.txt && echo "under the mount" > mounted/nurex9_ini.txt
if unshare -m true 2>/dev/null; then
  (cd mounted && exec unshare -m bash -c '
     mount --make-rprivate / && mount --bind src.txt nurex9_ini.txt || exit 77
     exec env -u DISPLAY timeout 60 "$0"' "$bindir/torvanik_ps") < portrait.cmd > mounted.txt 2>&1
  st=$?
  if [ "$st" = 77 ]; then
    echo "SKIP: $what: the bind mount was refused"
  else
    rewritten "$what" mounted mounted/src.txt
    [ "$(cat mounted/nurex9_ini.txt)" = "under the mount" ] || fail "$what: the file under the mount changed"
    no_leftover "$what" mounted
  fi
else
  echo "SKIP: $what: a mount namespace of its own needs root (unshare -m)"
fi

# A folder that takes no new file: the stand-in refuses the file written beside
# (EACCES), as a folder of mode 555 of another user does.
what="a folder that takes no new file"
mkdir nonew && echo "$landscape" > nonew/nurex9_ini.txt
run nonew LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO=EACCES
rewritten "$what" nonew nonew/nurex9_ini.txt
what="a folder that takes no new file, under ulimit -f 0"
mkdir nonew0 && echo "$landscape" > nonew0/nurex9_ini.txt
limit=0 run nonew0 LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO=EACCES
not_whole "$what" nonew0 "$landscape" "File too large" "LEFT AS IT WAS"

what="a sync that fails"
mkdir nosync && echo "$landscape" > nosync/nurex9_ini.txt
run nosync LD_PRELOAD="$preload" TORVANIK_NOMAKE_FSYNC=EIO
not_whole "$what" nosync "$landscape" "Input/output error" "LEFT AS IT WAS"
no_leftover "$what" nosync

# same_inode WHAT FILE INODE: the file was written in place.
same_inode() {
  [ "$(stat -c %i "$2")" = "$3" ] || fail "$1: $2 is another file now (not written in place)"
}

# A user who is not root, with a file of another user that he may write (mode 666): a new
# file could not be given its owner and group, so it is written in place; in a sticky
# folder (1777: only a file's owner may replace it) too. Run as nobody.
group=$(getent group users > /dev/null && echo users || echo root)
if [ "$(id -u)" != 0 ] || ! command -v setpriv > /dev/null; then
  echo "SKIP: a file of another user, written by one who is not root: needs root and setpriv"
elif ! chmod 755 "$work" ||
     ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$bindir/torvanik_ps"; then
  echo "SKIP: a file of another user, written by one who is not root: nobody cannot run $bindir/torvanik_ps"
else
  for mode in 777 1777; do
    what="a file of root:$group written by nobody, in a folder of mode $mode"
    mkdir "other$mode" && chmod "$mode" "other$mode" && echo "$landscape" > "other$mode/nurex9_ini.txt"
    chown "root:$group" "other$mode/nurex9_ini.txt" && chmod 666 "other$mode/nurex9_ini.txt"
    ino=$(stat -c %i "other$mode/nurex9_ini.txt")
    run "other$mode" setpriv --reuid=nobody --regid=nogroup --clear-groups
    rewritten "$what" "other$mode" "other$mode/nurex9_ini.txt"
    [ "$(stat -c %U:%G "other$mode/nurex9_ini.txt")" = "root:$group" ] ||
      fail "$what: the file is now $(stat -c %U:%G "other$mode/nurex9_ini.txt")"
    same_inode "$what" "other$mode/nurex9_ini.txt" "$ino"
    no_leftover "$what" "other$mode"
  done
  # One who may give files away but not change the mode of another's (CAP_CHOWN alone, as
  # in some containers): the new file could be given the owner, not the permissions.
  what="a file of root:$group, mode 666, written by nobody who may give files away"
  mkdir capchown && chmod 777 capchown && echo "$landscape" > capchown/nurex9_ini.txt
  chown "root:$group" capchown/nurex9_ini.txt && chmod 666 capchown/nurex9_ini.txt
  ino=$(stat -c %i capchown/nurex9_ini.txt)
  run capchown setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=+chown \
    --ambient-caps=+chown
  rewritten "$what" capchown capchown/nurex9_ini.txt
  [ "$(stat -c %U:%G:%a capchown/nurex9_ini.txt)" = "root:$group:666" ] ||
    fail "$what: the file is now $(stat -c %U:%G:%a capchown/nurex9_ini.txt)"
  same_inode "$what" capchown/nurex9_ini.txt "$ino"
  no_leftover "$what" capchown
  # A folder that nobody may write but not read (mode 333): the file of his own is replaced,
  # and the folder that cannot be opened to be synced is left as the system keeps it.
  what="a file of nobody's own in a folder of mode 333"
  mkdir noread && echo "$landscape" > noread/nurex9_ini.txt
  chown nobody:nogroup noread/nurex9_ini.txt && chmod 333 noread
  ino=$(stat -c %i noread/nurex9_ini.txt)
  run noread setpriv --reuid=nobody --regid=nogroup --clear-groups
  chmod 755 noread
  rewritten "$what" noread noread/nurex9_ini.txt
  [ "$(stat -c %i noread/nurex9_ini.txt)" != "$ino" ] || fail "$what: written in place, not beside"
  no_leftover "$what" noread
fi

# No room for a new file beside (the stand-in refuses it as a full disk or quota does), and
# a rename refused (as in a sticky folder, or for a file mounted on its own): written in
# place.
for how in ENOSPC EDQUOT rename:EPERM rename:EACCES rename:EBUSY rename:EXDEV; do
  what="written in place after $how"
  dir=inplace_${how/:/_}
  mkdir "$dir" && echo "$landscape" > "$dir/nurex9_ini.txt"
  ino=$(stat -c %i "$dir/nurex9_ini.txt")
  case $how in
    rename:*) run "$dir" LD_PRELOAD="$preload" TORVANIK_NOMAKE_RENAME="${how#rename:}" ;;
    *) run "$dir" LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO="$how" ;;
  esac
  rewritten "$what" "$dir" "$dir/nurex9_ini.txt"
  same_inode "$what" "$dir/nurex9_ini.txt" "$ino"
  no_leftover "$what" "$dir"
done

# A folder with no inode left (a disk of its own, holding the defaults file and the plot
# file): written in place.
what="a folder with no inode left"
mkdir noinode
if unshare -m true 2>/dev/null; then
  (cd noinode && exec unshare -m bash -c '
     mount --make-rprivate / && mount -t tmpfs -o nr_inodes=3,size=1m tmpfs . && cd "$PWD" || exit 77
     echo "$1" > nurex9_ini.txt && : > well.ps || exit 78
     : 2>/dev/null > probe && exit 79  # a new file would still be made
     ino=$(stat -c %i nurex9_ini.txt)
     env -u DISPLAY timeout 60 "$0"
     st=$?
     cp nurex9_ini.txt ../noinode.ini && ls > ../noinode.ls
     [ "$(stat -c %i nurex9_ini.txt)" = "$ino" ] || echo "another file" >> ../noinode.ls
     exit $st' "$bindir/torvanik_ps" "$landscape") < portrait.cmd > noinode.txt 2>&1
  st=$?
  if [ "$st" = 77 ]; then
    echo "SKIP: $what: a disk of its own (tmpfs) could not be mounted"
  else
    expect_status "$what" "$st" 0
    expect_text "$what" noinode.txt "nurex9_ini.txt updated or created"
    [ "$(cat noinode.ini)" = "$portrait" ] || fail "$what: the file holds '$(cat noinode.ini)'"
    [ "$(tr '\n' ' ' < noinode.ls)" = "nurex9_ini.txt well.ps " ] ||
      fail "$what: files $(tr '\n' ' ' < noinode.ls)"
  fi
else
  echo "SKIP: $what: a mount namespace of its own needs root (unshare -m)"
fi

# The folder fails to store the rename (the stand-in fails its sync): the new text is in
# place, but the run fails, and the frame does not say that the file was left as it was.
what="a folder that fails to store the rename"
mkdir dirsync && echo "$landscape" > dirsync/nurex9_ini.txt
run dirsync LD_PRELOAD="$preload" TORVANIK_NOMAKE_DIRSYNC=EIO
not_whole "$what" dirsync "$portrait" "Input/output error" "INCOMPLETE"
no_leftover "$what" dirsync
# A file system that syncs no folder (EINVAL, EROFS, ENOTSUP) keeps the rename as it keeps
# it.
for how in EINVAL EROFS ENOTSUP; do
  what="a folder that cannot be synced ($how)"
  mkdir "nodirsync$how" && echo "$landscape" > "nodirsync$how/nurex9_ini.txt"
  run "nodirsync$how" LD_PRELOAD="$preload" TORVANIK_NOMAKE_DIRSYNC="$how"
  rewritten "$what" "nodirsync$how" "nodirsync$how/nurex9_ini.txt"
  no_leftover "$what" "nodirsync$how"
done

# A rename refused, and the old file then cannot be opened to be written over: nothing
# reached it, and the frame says so.
what="a rename refused, the old file not opened"
mkdir nocopy && echo "$landscape" > nocopy/nurex9_ini.txt
run nocopy LD_PRELOAD="$preload" TORVANIK_NOMAKE_RENAME=EPERM TORVANIK_NOMAKE=nurex9_ini.txt \
  TORVANIK_NOMAKE_ERRNO=EIO
not_whole "$what" nocopy "$landscape" "Input/output error" "LEFT AS IT WAS"
no_leftover "$what" nocopy

# The window program: the reason of a defaults file that it could not write, in a frame
# that takes no answer (the run is in step: the plot closed, 9999), and the status of
# torvanik_ps for the same failure (the user's: 0). The banner's Return, 10, "Use default
# settings" no, set-up 1, antialiasing 1, the window's name, 20, the Return that disposes
# of the plot, 9999.
printf '\n10\nn\n1\n1\n\n20\n\n9999\n' > window.cmd
# window_reason WHAT FOLDER REASON: the run's status and its frame.
window_reason() {
  expect_status "$1" "$st" 0
  [ "$(grep -A2 '^ Plot defaults file kaden1_ini.txt$' "$2.txt" | tail -2 | tr -d '\n')" = \
    " $3 ==> THE FILE IS NOT WRITTEN" ] || fail "$1: the frame does not name the reason '$3'"
  expect_text "$1" "$2.txt" "Could not update or create kaden1_ini.txt"
  expect_text "$1" "$2.txt" "TERMINATED ON"
}
if start_own_x; then
  what="the window program, links without end"
  mkdir qzloop && ln -s loop.txt qzloop/kaden1_ini.txt && ln -s kaden1_ini.txt qzloop/loop.txt
  (cd qzloop && exec timeout 60 "$bindir/torvanik_qz") < window.cmd > qzloop.txt 2>&1
  st=$?
  window_reason "$what" qzloop "Too many levels of symbolic links"
  [ -L qzloop/kaden1_ini.txt ] && [ -L qzloop/loop.txt ] || fail "$what: a link was replaced"

  what="the window program, a read-only disk"
  mkdir qzro && printf ' 3 0\n \n' > qzro/kaden1_ini.txt
  if unshare -m true 2>/dev/null; then
    (cd qzro && exec unshare -m bash -c '
       mount --make-rprivate / && mount --bind . . && mount -o remount,ro,bind . &&
         cd "$PWD" || exit 77
       exec timeout 60 "$0"' "$bindir/torvanik_qz") < window.cmd > qzro.txt 2>&1
    st=$?
    if [ "$st" = 77 ]; then
      echo "SKIP: $what: the read-only mount was refused"
    else
      window_reason "$what" qzro "Read-only file system"
      [ "$(cat qzro/kaden1_ini.txt)" = "$(printf ' 3 0\n ')" ] || fail "$what: the file changed"
    fi
  else
    echo "SKIP: $what: a mount namespace of its own needs root (unshare -m)"
  fi
  stop_own_x
else
  fail "the window program: no X server"
fi
finish
