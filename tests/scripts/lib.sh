# Shared by the whole-program script tests: sourced with the folder of the programs as $1.
# Each test runs in a fresh working folder; fail() records a failure and the test ends
# with its status.
set -u
supportdir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)
. "$supportdir/signal_child.sh"
bindir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
. "$supportdir/waiting.sh"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# expect_status WHAT GOT WANTED
expect_status() {
  [ "$2" = "$3" ] || fail "$1: exit status $2, expected $3"
}
# expect_text WHAT FILE TEXT: the file holds the text (fixed string)
expect_text() {
  grep -qF -- "$3" "$2" || fail "$1: no line with '$3' in $2"
}
expect_no_text() {
  if grep -qF -- "$3" "$2"; then fail "$1: unexpected '$3' in $2"; fi
}
# expect_whole_plot WHAT FILE: the PostScript file ends with its trailer, passes
# Ghostscript, and Ghostscript draws the pages it announces.
expect_whole_plot() {
  local what=$1 ps=$2
  if [ ! -s "$ps" ]; then fail "$what: $ps is missing or empty"; return; fi
  [ "$(tail -n 1 "$ps")" = "%%EOF" ] || fail "$what: $ps does not end with its trailer"
  local drawn
  drawn=$(bash "$testsupport/ps_pages.sh" "$ps") || { fail "$what: Ghostscript rejects $ps"; return; }
  local announced
  announced=$(grep -c '^%%Page:' "$ps")
  [ "$drawn" = "$announced" ] || fail "$what: Ghostscript draws $drawn pages, $ps announces $announced"
}
# holds FILE TEXT N: the file holds the text N times at least.
holds() {
  local n
  n=$(grep -cF -- "$2" "$1" 2> /dev/null)
  [ "${n:-0}" -ge "$3" ]
}
# wait_for FILE TEXT N [SECONDS]: waits until the file holds the text N times (60 s at
# most, or SECONDS); false at once where the program started in the background ($pid, when
# set) ended without writing it.
wait_for() {
  eventually "${4:-60}" _written_or_ended "$@" && holds "$1" "$2" "$3"
}
_written_or_ended() { holds "$1" "$2" "$3" || { [ -n "${pid:-}" ] && ended "$pid"; }; }
# The window tests' runs in the background, fed through a FIFO on descriptor 3.
now_ms() { now_us; echo $((now_us / 1000)); }
# wait_run STAGE LIMIT: waits at most LIMIT seconds for the program started in the
# background ($pid); sets st to its exit status (124 when it had to be killed).
wait_run() {
  local end
  now_us
  end=$((now_us + $2 * 1000000))
  # A look costs no process: every 10 ms, so that the end is known within that.
  until ended "$pid"; do
    now_us
    [ "$now_us" -lt "$end" ] || break
    pause 0.01
  done
  if ended "$pid"; then
    wait "$pid"
    st=$?
    pid=""
    return 0
  fi
  fail "$1: HUNG, the program did not end within $2 s"
  signal_child KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  st=124
  return 1
}
# at_most N: waits until fewer than N of the test's jobs in the background still run (each
# look waits for a job to end). A test that runs programs side by side runs as many as
# ctest counts processors for it (side_by_side: TORVANIK_TEST_PROCESSORS, 2 where unset).
side_by_side=${TORVANIK_TEST_PROCESSORS:-2}
at_most() {
  while [ "$(jobs -rp | wc -l)" -ge "$1" ]; do
    wait -n
  done
}
# open_window STAGE: starts the program on the FIFO with the plot window open at the main
# menu (the server must be running, on $disp or else $DISPLAY); sets pid; false when the
# window did not open. Returns once the program waits at the main menu.
open_window() {
  rm -f in.fifo
  mkfifo in.fifo
  # SIGINT at its default, also where the suite was started with it ignored (the program
  # keeps a SIGINT ignored as it was given, and no shell can undo that for its children).
  DISPLAY=${disp:-$DISPLAY} env --default-signal=INT "$bindir/torvanik_qz" < in.fifo > "$1.txt" \
    2> err.txt &
  pid=$!
  exec 3> in.fifo
  printf '\n10\n\n\n' >&3
  if ! wait_for "$1.txt" "Enter your choice" 2 || ! grep -qF "Starting QZ context" "$1.txt"; then
    fail "$1: the window did not open: $(grep -A2 'COULD NOT' "$1.txt" | head -3)"
    signal_child KILL "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    return 1
  fi
  eventually 60 at_console "$pid" || fail "$1: the program does not wait at the main menu"
}
# page_on_own_x: an X server of the test's own (the server's display in $server), the demo
# well in the working folder, and answers.txt: the demo well, its depth window and bit
# size; the caliper-size couples (355) in a window of set-up 1 with antialiasing and the
# default name; the plot closed; quit. The caller has sourced own_xserver.sh.
page_on_own_x() {
  trap 'stop_own_x; rm -rf "$work"' EXIT
  start_own_x || exit 1
  server=$DISPLAY
  cp "$examples/demowell.txt" "$examples/nurex9_ini.txt" .
  printf ' \n100\n1000\ndemowell.txt\n99\n99\n1000\n99\n110\n101\n1000\n102\n1600\n103\n21.6\n99\n120\n355\nn\n1\n1\n\n99\n20\n\n999\n999\n' > answers.txt
}
# waiting_peer ROLE FIFO FILE: another program that waits on the named pipe FIFO for its
# other end, to write FILE into it (ROLE writer) or to read from it into FIFO.got (reader);
# its process in peer. Returns once it waits in its opening: once the system shows it
# there, or (where the system does not show where a process waits) asleep, as nothing but
# the opening puts it to sleep before the other end is opened.
waiting_peer() {
  peer_role=$1 peer_fifo=$2 peer_file=$3
  rm -f "$2.got"
  if [ "$1" = writer ]; then
    cat "$3" > "$2" 2> /dev/null &
  else
    cat "$2" > "$2.got" 2> /dev/null &
  fi
  peer=$!
  eventually 30 _in_opening "$peer" || fail "$2: the $1 does not wait on it"
}
_in_opening() {
  local wchan="" stat=""
  { read -r wchan < "/proc/$1/wchan"; } 2> /dev/null
  [ "$wchan" = wait_for_partner ] && return 0
  case $wchan in
    "" | 0)
      { read -r stat < "/proc/$1/stat"; } 2> /dev/null || return 1
      stat=${stat##*) }
      [ "${stat%% *}" = S ] ;;
    *) return 1 ;;
  esac
}
# peer_kept WHAT: the program of waiting_peer still waits (no one opened the pipe's other
# end meanwhile); once the test opens that end, all of FILE goes through and it ends with
# status 0.
peer_kept() {
  local state="" st=0
  { read -r state < "/proc/$peer/stat"; } 2> /dev/null
  state=${state##*) }
  if [ -z "$state" ] || [ "${state%% *}" = Z ]; then
    wait "$peer"
    fail "$1: the $peer_role waiting on $peer_fifo was let go (its status $?)"
    return
  fi
  if [ "$peer_role" = writer ]; then
    timeout 10 cat "$peer_fifo" > "$peer_fifo.got" || st=$?
  else
    timeout 10 cat "$peer_file" > "$peer_fifo" || st=$?
  fi
  [ "$st" = 0 ] || signal_child KILL "$peer"
  wait "$peer" || st=$?
  [ "$st" = 0 ] && cmp -s "$peer_fifo.got" "$peer_file" ||
    fail "$1: the bytes of the $peer_role waiting on $peer_fifo did not go through whole"
}
# all_answers_taken NAME [CONSOLE]: every line of the answers NAME.in was taken by a
# question or a pause of the console (NAME.txt by default).
all_answers_taken() {
  local lines taken
  lines=$(wc -l < "$1.in")
  taken=$(grep -c -e 'New value' -e 'HIT RETURN' "${2:-$1.txt}")
  [ "$lines" = "$taken" ] || fail "$1: $taken answers taken, the answers hold $lines lines"
}
# has_frame CONSOLE: the console holds an error or warning frame.
has_frame() { grep -qE '^ (\*{50}|/{50})$' "$1"; }
finish() {
  [ "$failures" = 0 ] && echo "all checks passed"
  exit $((failures > 0))
}
# not_root: the words that run a program as a user who is not root, in $other: setpriv as
# nobody where the test runs as root (the working folder opened to him), none otherwise;
# other_ok is empty (and a line says so) where root cannot become nobody.
not_root() {
  other=() other_ok=yes
  if [ "$(id -u)" = 0 ]; then
    other=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    if ! command -v setpriv > /dev/null || ! chmod 755 "$work" ||
       ! "${other[@]}" test -x "$bindir/torvanik_ps"; then
      other_ok=""
      echo "SKIP: the checks of a user who is not root: nobody cannot run $bindir/torvanik_ps (setpriv)"
    fi
  fi
}
# mine FILE: the file is the user's own (given to nobody where the test runs as root).
mine() {
  [ "$(id -u)" != 0 ] || chown nobody:nogroup "$1"
}
# nomake_preload: what a run preloads to have the stand-in that fails the making of files
# (tests/support/stopgap/nomake), in preload; in a sanitizer build the sanitizers' runtime
# comes first among the preloaded libraries, and asan names it.
nomake_preload() {
  local nomake="$bindir/libtorvanik_nomake.so"
  [ -f "$nomake" ] || { echo "FAIL: $nomake is not built"; exit 1; }
  asan=$(ldd "$bindir/torvanik_ps" | awk '$1 ~ /^libasan/ { print $3 }')
  preload=${asan:+$asan:}$nomake
}
