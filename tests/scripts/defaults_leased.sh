#!/usr/bin/env bash
# A defaults file on which another program holds a write lease (as a file server does for a
# client that caches the file), given up when the system asks for it: both programs wait
# for the lease at the plot opening and read the file as any other, with no frame: the
# set-up it holds is shown (torvanik_ps: Landscape A4 from set-up 3; torvanik_qz: 100%
# Landscape A4 from set-up 4), the run takes every answer and ends 0, the file is left as
# it was, and the holder was asked for its lease. Skipped where the machine gives no lease.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
trap 'stop_own_x; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
lease=$bindir/torvanik_lease
[ -x "$lease" ] || { echo "FAIL: $lease is not built"; exit 1; }

# leased NAME PROGRAM FILE SETUP: PROGRAM in a folder NAME of its own whose defaults file
# FILE (already there) is under a lease; the banner's Return, 10, the default settings, the
# plot's or window's name, 20, the Return that closes the plot, 9999. The console shows
# SETUP.
leased() {
  local name=$1 prog=$2 ini=$3 holder told said=""
  cp "$name/$ini" "$name.before"
  # The holder says "leased" once it holds the lease: read from a pipe until it says so,
  # or until the pipe's end where it ended without (1 min at most).
  exec {told}< <(exec "$lease" "$name/$ini" 2>&1)
  holder=$!
  read -r -t 60 said <&"$told"
  exec {told}<&-
  if [ "$said" != leased ]; then
    wait "$holder"
    if [ $? = 77 ]; then
      echo "skipped: the machine gives no lease here"
      finish
    fi
    fail "$name: the lease was not taken"
    return
  fi
  printf '\n10\n\n\n20\n\n9999\n' > "$name.in"
  (cd "$name" && exec timeout 60 "$bindir/$prog") < "$name.in" > "$name.txt" 2>&1
  expect_status "$name" $? 0
  wait "$holder" || fail "$name: the holder was not asked for its lease, or did not give it up"
  expect_text "$name" "$name.txt" "$4"
  if has_frame "$name.txt"; then fail "$name: a frame: $(grep -m1 -A12 -E '^ (\*{50}|/{50})$' "$name.txt" | tail -4 | tr -s ' ')"; fi
  all_answers_taken "$name"
  cmp -s "$name.before" "$name/$ini" || fail "$name: $ini was changed"
}

mkdir ps && cp "$examples/nurex9_ini.txt" ps/
leased ps torvanik_ps nurex9_ini.txt "Orientation and size = Landscape A4"
expect_whole_plot ps ps/well.ps

start_own_x > /dev/null || exit 1
mkdir qz && printf ' 4 1\n \n' > qz/kaden1_ini.txt
leased qz torvanik_qz kaden1_ini.txt "Page setup = 100% Landscape A4"
finish
