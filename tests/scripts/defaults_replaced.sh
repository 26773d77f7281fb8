#!/usr/bin/env bash
# The plot defaults file rewritten (Portrait A4 chosen at a plot opening) keeps what a
# write in place kept: its owner and group, its other names (hard links), the symbolic
# link it is reached through (one that leads nowhere yet makes its target), a file mounted
# on its own (as a container mounts one settings file). Links without end are reported and
# nothing is replaced. A folder that takes no new file gets the file written over and cut;
# a write refused at its first byte there (ulimit -f 0) leaves the old file, and so does a
# sync that fails: the frame says why.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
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
expect_status "$what" "$st" 1
[ "$(cat nonew0/nurex9_ini.txt)" = "$landscape" ] || fail "$what: the old file was not kept: '$(cat nonew0/nurex9_ini.txt)'"
[ "$(grep -A3 '^ Plot defaults file nurex9_ini.txt$' nonew0.txt | tail -3 | tr -d '\n')" = \
  " could not be written whole File too large ==> THE FILE IS LEFT AS IT WAS" ] ||
  fail "$what: not the frame of the file left as it was, with its reason"

what="a sync that fails"
mkdir nosync && echo "$landscape" > nosync/nurex9_ini.txt
run nosync LD_PRELOAD="$preload" TORVANIK_NOMAKE_FSYNC=EIO
expect_status "$what" "$st" 1
[ "$(cat nosync/nurex9_ini.txt)" = "$landscape" ] || fail "$what: the old file was not kept"
[ "$(grep -A3 '^ Plot defaults file nurex9_ini.txt$' nosync.txt | tail -3 | tr -d '\n')" = \
  " could not be written whole Input/output error ==> THE FILE IS LEFT AS IT WAS" ] ||
  fail "$what: not the frame of the file left as it was, with its reason"
no_leftover "$what" nosync
finish
