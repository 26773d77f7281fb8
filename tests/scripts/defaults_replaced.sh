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
# write (links without end, a read-only disk) and ends as torvanik_ps does. The new file
# carries the old one's ACL and extended attributes (user.*); one that cannot be given is
# written in place. The new text has no name until whole (a file system that makes no file
# without a name has it named beside from the start, made open to the user alone until it
# has the old file's mode), and a folder with no room to name it is written in place too.
# A new file in a folder that refuses it is named with its reason ("Permission denied");
# one whose text does not fit (a file-size limit, a full disk) is not made, and its frame
# says that the file is left as it was. A save written over takes the file's capability (as
# root too) and, by one who is not root, its set-ID bits, as the README says; a file
# replaced keeps them. The checks that need mounts of their own run in a user namespace of
# the test's own where it does not run as root (unshare -r), and the ones that need a user
# who is not root run as the test's own user then.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
readme=$(cd "$(dirname "$0")/../.." && pwd)/README.md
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
# The same with the plot file elsewhere (a folder that takes no new file); and where the
# defaults file cannot be made, with its frame's RESUME yes and the Return after it.
printf '\n10\nn\n1\n/dev/null\n20\n\n9999\n' > elsewhere.cmd
printf '\n10\nn\n1\n\n\n/dev/null\n20\n\n9999\n' > resume.cmd

# run FOLDER [VAR=VALUE...]: torvanik_ps in the folder (made by the caller) with the
# environment given, and $limit, when set, as a file-size limit; the answers of $cmd when
# set (portrait.cmd otherwise).
run() {
  local dir=$1
  shift
  (cd "$dir" && { [ -z "${limit:-}" ] || ulimit -f "$limit"; } &&
     exec env -u DISPLAY "$@" timeout 60 "$bindir/torvanik_ps") < "${cmd:-portrait.cmd}" 2>&1 |
    cat > "$dir.txt"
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

# own_mounts COMMAND...: runs the command in a mount namespace of its own (as root in a
# user namespace of its own first, where the test is not root); fails where the machine
# allows neither.
if [ "$(id -u)" = 0 ]; then
  own_mounts() { unshare -m "$@"; }
else
  own_mounts() { unshare -r -m "$@"; }
fi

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
if own_mounts true 2>/dev/null; then
  (cd mounted && own_mounts bash -c '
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
  echo "SKIP: $what: no mount namespace of its own (neither root nor a user namespace)"
fi

# A folder that takes no new file: the stand-in refuses the file written beside
# (EACCES), as a folder of mode 555 of another user does.
what="a folder that takes no new file"
mkdir nonew && echo "$landscape" > nonew/nurex9_ini.txt
run nonew LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO=EACCES \
  TORVANIK_NOMAKE_TMPFILE=EACCES
rewritten "$what" nonew nonew/nurex9_ini.txt
what="a folder that takes no new file, under ulimit -f 0"
mkdir nonew0 && echo "$landscape" > nonew0/nurex9_ini.txt
limit=0 run nonew0 LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO=EACCES \
  TORVANIK_NOMAKE_TMPFILE=EACCES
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

# A user who is not root: nobody, where the test runs as root (the words of setpriv that
# run puts before the program, in $other); the test's own user otherwise.
not_root

# A user who is not root, with a file of another user that he may write (mode 666): a new
# file could not be given its owner and group, so it is written in place; in a sticky
# folder (1777: only a file's owner may replace it) too. Run as nobody.
group=$(getent group users > /dev/null && echo users || echo root)
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: a file of another user, written by one who is not root: needs root"
elif [ -n "$other_ok" ]; then
  for mode in 777 1777; do
    what="a file of root:$group written by nobody, in a folder of mode $mode"
    mkdir "other$mode" && chmod "$mode" "other$mode" && echo "$landscape" > "other$mode/nurex9_ini.txt"
    chown "root:$group" "other$mode/nurex9_ini.txt" && chmod 666 "other$mode/nurex9_ini.txt"
    ino=$(stat -c %i "other$mode/nurex9_ini.txt")
    run "other$mode" "${other[@]}"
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
  run capchown "${other[@]}" --inh-caps=+chown --ambient-caps=+chown
  rewritten "$what" capchown capchown/nurex9_ini.txt
  [ "$(stat -c %U:%G:%a capchown/nurex9_ini.txt)" = "root:$group:666" ] ||
    fail "$what: the file is now $(stat -c %U:%G:%a capchown/nurex9_ini.txt)"
  same_inode "$what" capchown/nurex9_ini.txt "$ino"
  no_leftover "$what" capchown
fi

if [ -n "$other_ok" ]; then
  # A folder that the user may write but not read (mode 333): the file of his own is
  # replaced, and the folder that cannot be opened to be synced is left as the system
  # keeps it.
  what="a file of the user's own in a folder of mode 333"
  mkdir noread && echo "$landscape" > noread/nurex9_ini.txt && mine noread/nurex9_ini.txt
  chmod 333 noread
  ino=$(stat -c %i noread/nurex9_ini.txt)
  run noread "${other[@]}"
  chmod 755 noread
  rewritten "$what" noread noread/nurex9_ini.txt
  [ "$(stat -c %i noread/nurex9_ini.txt)" != "$ino" ] || fail "$what: written in place, not beside"
  no_leftover "$what" noread

  # A folder that takes no new file (mode 555), with a file of the user's own: written in
  # place (the plot file elsewhere).
  what="a file of the user's own in a folder of mode 555"
  mkdir ro555 && echo "$landscape" > ro555/nurex9_ini.txt && mine ro555/nurex9_ini.txt
  chmod 555 ro555
  ino=$(stat -c %i ro555/nurex9_ini.txt)
  cmd=elsewhere.cmd run ro555 "${other[@]}"
  chmod 755 ro555
  rewritten "$what" ro555 ro555/nurex9_ini.txt
  same_inode "$what" ro555/nurex9_ini.txt "$ino"
  no_leftover "$what" ro555

  # A user's own file, mode 640, with an ACL that lets daemon read and write it and a
  # user.* note, in a folder of mode 777: the new file carries both (getfacl and getfattr
  # show the same), and takes the old one's place.
  what="an ACL and a user.* note"
  mkdir acl && chmod 777 acl && echo "$landscape" > acl/nurex9_ini.txt && mine acl/nurex9_ini.txt
  chmod 640 acl/nurex9_ini.txt
  if ! command -v setfacl > /dev/null || ! command -v setfattr > /dev/null; then
    echo "SKIP: $what: setfacl or setfattr missing (packages acl and attr)"
  else
    setfacl -m u:daemon:rw acl/nurex9_ini.txt 2>/dev/null || echo "SKIP: $what: no ACL on this file system"
    setfattr -n user.note -v "kept with the file" acl/nurex9_ini.txt 2>/dev/null ||
      echo "SKIP: $what: no user.* attribute on this file system"
    attrs() { getfacl -cp "$1" 2>/dev/null; getfattr -d -m - "$1" 2>/dev/null | grep -v '^#'; }
    before=$(attrs acl/nurex9_ini.txt)
    ino=$(stat -c %i acl/nurex9_ini.txt)
    mode=$(stat -c %U:%G:%a acl/nurex9_ini.txt)
    run acl "${other[@]}"
    rewritten "$what" acl acl/nurex9_ini.txt
    [ "$(attrs acl/nurex9_ini.txt)" = "$before" ] ||
      fail "$what: now '$(attrs acl/nurex9_ini.txt)', was '$before'"
    [ "$(stat -c %U:%G:%a acl/nurex9_ini.txt)" = "$mode" ] ||
      fail "$what: the file is now $(stat -c %U:%G:%a acl/nurex9_ini.txt), was $mode"
    [ "$(stat -c %i acl/nurex9_ini.txt)" != "$ino" ] || fail "$what: written in place, not beside"
    no_leftover "$what" acl
  fi

  # A new defaults file in a folder that takes none: its frame names the reason, nothing is
  # made, and the run goes on.
  what="a new file in a folder of mode 555"
  mkdir nonewfile && chmod 555 nonewfile
  cmd=resume.cmd run nonewfile "${other[@]}"
  expect_status "$what" "$st" 0
  [ "$(grep -A3 '^ FAILED TO OPEN plot init FILE$' nonewfile.txt | tail -1)" = " Permission denied" ] ||
    fail "$what: the frame does not name the reason 'Permission denied'"
  expect_text "$what" nonewfile.txt "Could not update or create nurex9_ini.txt"
  [ -z "$(ls -A nonewfile)" ] || fail "$what: files made: $(ls -A nonewfile)"
fi

# What a save written over takes (the README's saving paragraph, under Exit status): the
# README's two examples, saved by nobody: a file nobody:daemon 2640 (nobody is not in
# daemon: no new file can be given that group) is written over and becomes 640; nobody's
# own 755 file with cap_net_raw+ep is written over (no new file can be given a capability)
# and loses it. Nobody's own 4755 file is replaced by a new one and keeps its bit. Root
# keeps the set-ID bits of a file written over (two links) but loses its capability; a file
# of root's replaced by a new one keeps its capability.
readme_saving=$(awk '/^A defaults file is replaced whole or not at all/ { on = 1 } on && /^$/ { exit } on' \
  "$readme" | tr '\n' ' ' | tr -s ' ')
for said in 'a file `nobody:daemon 2640` saved by `nobody`, who is not in daemon, becomes 640' \
  '`nobody`'"'"'s own 755 file with `cap_net_raw+ep` loses the capability' \
  'its file capability (`security.capability`, such as `cap_net_raw+ep`), whoever writes, root too'; do
  grep -qF -- "$said" <<< "$readme_saving" || fail "the README's saving paragraph does not say '$said'"
done
# kept WHAT DIR MODE CAPS SAME: after the save, the file has the mode and capabilities
# (getcap's words, empty for none), and is the old file (SAME yes) or a new one (no).
kept() {
  local f=$2/nurex9_ini.txt
  rewritten "$1" "$2" "$f"
  [ "$(stat -c %a "$f")" = "$3" ] || fail "$1: mode $(stat -c %a "$f"), not $3"
  [ "$(getcap "$f" | awk '{ print $2 }')" = "$4" ] || fail "$1: capabilities '$(getcap "$f")', not '$4'"
  if [ "$5" = yes ]; then same_inode "$1" "$f" "$ino"; else [ "$(stat -c %i "$f")" != "$ino" ] || fail "$1: written over, not replaced"; fi
  no_leftover "$1" "$2"
}
if [ "$(id -u)" != 0 ] || [ -z "$other_ok" ] || ! command -v setcap > /dev/null; then
  echo "SKIP: the set-ID bits and capabilities of a save: needs root, setpriv and setcap"
else
  # setid NAME OWNER MODE CAP LINKS: the folder NAME (mode 777) with a defaults file of that
  # owner and mode, cap_net_raw+ep given where CAP is cap, a second name where LINKS is 2.
  setid() {
    mkdir "$1" && chmod 777 "$1" && echo "$landscape" > "$1/nurex9_ini.txt"
    chown "$2" "$1/nurex9_ini.txt" && chmod "$3" "$1/nurex9_ini.txt"
    [ "$4" != cap ] || setcap cap_net_raw+ep "$1/nurex9_ini.txt"
    [ "$5" != 2 ] || ln "$1/nurex9_ini.txt" "$1/other.txt"
    ino=$(stat -c %i "$1/nurex9_ini.txt")
  }
  if setid sgid nobody:daemon 2640 - 1 && setid capown nobody:nogroup 755 cap 1 &&
     setid suidown nobody:nogroup 4755 - 1 && setid rootlinks root:root 6755 cap 2 &&
     setid rootcap root:root 755 cap 1; then
    setid_case() { ino=$(stat -c %i "$2/nurex9_ini.txt"); run "$2" "${@:7}"; kept "$1" "$2" "$3" "$4" "$5"; }
    setid_case "nobody:daemon 2640 saved by nobody" sgid 640 "" yes - "${other[@]}"
    setid_case "nobody's own 755 with cap_net_raw+ep" capown 755 "" yes - "${other[@]}"
    setid_case "nobody's own 4755" suidown 4755 "" no - "${other[@]}"
    setid_case "root's 6755 with cap_net_raw+ep and two names, saved by root" rootlinks 6755 "" yes -
    setid_case "root's 755 with cap_net_raw+ep, saved by root" rootcap 755 cap_net_raw=ep no -
  else
    echo "SKIP: the set-ID bits and capabilities of a save: this file system takes no capability"
  fi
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
    *) run "$dir" LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO="$how" \
         TORVANIK_NOMAKE_TMPFILE="$how" ;;
  esac
  rewritten "$what" "$dir" "$dir/nurex9_ini.txt"
  same_inode "$what" "$dir/nurex9_ini.txt" "$ino"
  no_leftover "$what" "$dir"
done

# An attribute that the new file cannot be given (the stand-in refuses every one, as a
# file system or a security module may): written in place, the note kept, exit 0.
for how in EPERM ENOTSUP; do
  what="an attribute that cannot be given ($how)"
  dir=noattr$how
  mkdir "$dir" && echo "$landscape" > "$dir/nurex9_ini.txt"
  if ! command -v setfattr > /dev/null || ! setfattr -n user.note -v kept "$dir/nurex9_ini.txt" 2>/dev/null; then
    echo "SKIP: $what: no setfattr, or no user.* attribute on this file system"
    continue
  fi
  ino=$(stat -c %i "$dir/nurex9_ini.txt")
  run "$dir" LD_PRELOAD="$preload" TORVANIK_NOMAKE_XATTR="$how"
  rewritten "$what" "$dir" "$dir/nurex9_ini.txt"
  same_inode "$what" "$dir/nurex9_ini.txt" "$ino"
  [ "$(getfattr --only-values -n user.note "$dir/nurex9_ini.txt" 2>/dev/null)" = kept ] ||
    fail "$what: the note is lost"
  no_leftover "$what" "$dir"
done

# The new text made with no name, and no room left in the folder to name it once whole
# (the stand-in refuses the temporary name): written in place.
what="no room to name the new file"
mkdir noname && echo "$landscape" > noname/nurex9_ini.txt
ino=$(stat -c %i noname/nurex9_ini.txt)
run noname LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' TORVANIK_NOMAKE_ERRNO=ENOSPC
rewritten "$what" noname noname/nurex9_ini.txt
same_inode "$what" noname/nurex9_ini.txt "$ino"
no_leftover "$what" noname

# A file system that makes no file without a name (EOPNOTSUPP), or a kernel that does not
# know them (EISDIR): the new file is named beside from the start, and replaces the old one.
for how in EOPNOTSUPP EISDIR; do
  what="no file without a name ($how)"
  mkdir "unnamed$how" && echo "$landscape" > "unnamed$how/nurex9_ini.txt"
  ino=$(stat -c %i "unnamed$how/nurex9_ini.txt")
  run "unnamed$how" LD_PRELOAD="$preload" TORVANIK_NOMAKE_TMPFILE="$how"
  rewritten "$what" "unnamed$how" "unnamed$how/nurex9_ini.txt"
  [ "$(stat -c %i "unnamed$how/nurex9_ini.txt")" != "$ino" ] || fail "$what: written in place, not beside"
  no_leftover "$what" "unnamed$how"
done

# There, the file named beside is made open to no one but the user (mode 600, whatever the
# umask: another user who opened it before it carries the old one's permissions would keep
# his descriptor), and it then takes the old file's mode; a new file is made 666 less the
# umask. The mode that the program asks for at the making, read from a trace of strace.
if ! command -v strace > /dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "SKIP: the mode of a file made beside: strace missing, or may not trace here"
else
  for old in 644 none; do
    what="the mode of a file named beside (old file: $old)"
    dir=made$old
    mkdir "$dir"
    [ "$old" = none ] || { echo "$landscape" > "$dir/nurex9_ini.txt" && chmod "$old" "$dir/nurex9_ini.txt"; }
    (cd "$dir" && umask 000 && exec env -u DISPLAY LD_PRELOAD="$preload" TORVANIK_NOMAKE_TMPFILE=EOPNOTSUPP \
       timeout 60 strace -f -qq -e trace=openat -o ../"$dir.trace" "$bindir/torvanik_ps") \
       < portrait.cmd > "$dir.txt" 2>&1
    st=$?
    rewritten "$what" "$dir" "$dir/nurex9_ini.txt"
    made=$(sed -n 's/.*"nurex9_ini\.txt\.tmp[0-9.]*", O_RDWR|O_CREAT|O_EXCL|O_CLOEXEC, \(0[0-7]*\)) = [0-9].*/\1/p' "$dir.trace")
    if [ "$old" = none ]; then want=0666 after=666; else want=0600 after=$old; fi
    [ "$made" = "$want" ] || fail "$what: made with mode '$made', not $want"
    [ "$(stat -c %a "$dir/nurex9_ini.txt")" = "$after" ] ||
      fail "$what: the file's mode is $(stat -c %a "$dir/nurex9_ini.txt"), not $after"
    no_leftover "$what" "$dir"
  done
fi

# A new file that the folder refuses (the stand-in refuses the new file, named or not, as
# a folder of another user does): the frame names the reason, nothing is made.
what="a new file refused"
mkdir refused
cmd=resume.cmd run refused LD_PRELOAD="$preload" TORVANIK_NOMAKE='nurex9_ini.txt.tmp*' \
  TORVANIK_NOMAKE_ERRNO=EACCES TORVANIK_NOMAKE_TMPFILE=EACCES
expect_status "$what" "$st" 0
[ "$(grep -A3 '^ FAILED TO OPEN plot init FILE$' refused.txt | tail -1)" = " Permission denied" ] ||
  fail "$what: the frame does not name the reason 'Permission denied'"
[ -z "$(ls -A refused)" ] || fail "$what: files made: $(ls -A refused)"

# A folder with no inode left (a disk of its own, holding the defaults file and the plot
# file): written in place.
what="a folder with no inode left"
mkdir noinode
if own_mounts true 2>/dev/null; then
  (cd noinode && own_mounts bash -c '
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
  echo "SKIP: $what: no mount namespace of its own (neither root nor a user namespace)"
fi

# A new file that can be made but whose text does not fit (a file-size limit; a full disk
# of its own, where the test may mount one): its frame says so and that the file is left as
# it was (there is still none), with no "Could not update or create" line, which is for a
# file that could not be made; nothing is made, and the run ends 1. The plot file
# elsewhere.
# unmade_new WHAT FOLDER REASON: so, from the run's text in FOLDER.txt.
unmade_new() {
  expect_status "$1" "$st" 1
  [ "$(grep -A3 '^ Plot defaults file nurex9_ini.txt$' "$2.txt" | tail -3 | tr -d '\n')" = \
    " could not be written whole $3 ==> THE FILE IS LEFT AS IT WAS" ] ||
    fail "$1: not the frame of a file left as it was, with its reason $3"
  expect_no_text "$1" "$2.txt" "Could not update or create"
  expect_no_text "$1" "$2.txt" "updated or created"
}
what="a new file under ulimit -f 0"
mkdir newlimit
cmd=elsewhere.cmd limit=0 run newlimit
unmade_new "$what" newlimit "File too large"
[ -z "$(ls -A newlimit)" ] || fail "$what: files made: $(ls -A newlimit)"
what="a new file on a full disk"
mkdir newfull
if own_mounts true 2>/dev/null; then
  (cd newfull && own_mounts bash -c '
     mount --make-rprivate / && mount -t tmpfs -o size=64k tmpfs . && cd "$PWD" || exit 77
     head -c 1M /dev/zero > filler 2>/dev/null
     [ "$(df --output=avail . | tail -1 | tr -d " ")" = 0 ] || exit 78
     env -u DISPLAY timeout 60 "$0"
     st=$?
     ls > ../newfull.ls
     exit $st' "$bindir/torvanik_ps") < elsewhere.cmd > newfull.txt 2>&1
  st=$?
  if [ "$st" = 77 ]; then
    echo "SKIP: $what: a disk of its own (tmpfs) could not be mounted"
  else
    unmade_new "$what" newfull "No space left on device"
    [ "$(cat newfull.ls)" = filler ] || fail "$what: files $(tr '\n' ' ' < newfull.ls)"
  fi
else
  echo "SKIP: $what: no mount namespace of its own (neither root nor a user namespace)"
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
  if own_mounts true 2>/dev/null; then
    (cd qzro && own_mounts bash -c '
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
    echo "SKIP: $what: no mount namespace of its own (neither root nor a user namespace)"
  fi
  stop_own_x
else
  fail "the window program: no X server"
fi
finish
