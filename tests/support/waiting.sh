# Sourced by the script tests (through lib.sh): a test waits for the event that it checks,
# with a deadline on the wall clock, never for a fixed time. A look for the event starts as few processes as it can (on a loaded machine
# a process may cost tens of milliseconds of processor time), and the pause between two
# looks starts none.
#   pause SECONDS        a pause that starts no process: a read that times out on a named
#                        pipe that no one writes (.pause in the folder where this file was
#                        sourced, which the test removes with its own files)
#   eventually SECONDS COMMAND...
#                        runs COMMAND until it succeeds, for at most SECONDS (a whole number)
#                        from the call: status 0 once it succeeded, 1 at the deadline. The
#                        pauses between two tries grow from 5 ms to 100 ms.
#   now_us               the wall clock in microseconds, in $now_us (no process)
#   ended PID            true once the process has ended: gone, or a zombie not yet reaped
#   waits_in PID WHERE [N]
#                        true while the process's main thread sleeps in the programs' wait
#                        at the console (WHERE console: the call ppoll, their only one) or
#                        on the display (display: poll); with N, a wait on N descriptors
#                        (the window program at the console watches its display too, until
#                        it gives the window up: 2, then 1). Where the system does not show
#                        the call, while that thread sleeps.
#   at_console PID       waits_in PID console
#   settled PID          true while the process's main thread waits at the console with no
#                        time limit: the window program then owes its display nothing, the
#                        server has handled every request it was sent (the window shows
#                        all that was drawn); where the system does not show the call,
#                        while that thread sleeps
#   asleep PID           true while the process's main thread sleeps, wherever
#   mtime_ms FILE        when the file was last written, in ms of the wall clock (the
#                        system's clock tick, a few ms, behind): read as soon as a text is
#                        found in it, the time that text was written or a little later,
#                        never later than the look, however late the look came
[ -n "${_waiting_loaded:-}" ] && return 0
_waiting_loaded=yes
_pause_fifo=$PWD/.pause
if [ ! -p "$_pause_fifo" ] && ! mkfifo "$_pause_fifo" 2> /dev/null; then
  _pause_fifo=""
fi
pause() {
  if [ -n "$_pause_fifo" ] && [ -p "$_pause_fifo" ]; then
    read -r -t "$1" <> "$_pause_fifo"
  else
    sleep "$1"
  fi
  return 0
}
now_us() { now_us=${EPOCHREALTIME//[!0-9]/}; }
eventually() {
  local end step=0.005
  now_us
  end=$((now_us + $1 * 1000000))
  shift
  while :; do
    "$@" && return 0
    now_us
    [ "$now_us" -lt "$end" ] || return 1
    pause "$step"
    case $step in
      0.005) step=0.01 ;;
      0.01) step=0.02 ;;
      0.02) step=0.05 ;;
      *) step=0.1 ;;
    esac
  done
}
ended() {
  local stat
  { read -r stat < "/proc/$1/stat"; } 2> /dev/null || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ] || [ "${stat%% *}" = X ]
}
# The numbers of the calls poll and ppoll (where poll has none, the C library's poll
# calls ppoll).
case ${HOSTTYPE:-} in
  x86_64) _call_console=271 _call_display=7 ;;
  i?86) _call_console=309 _call_display=168 ;;
  aarch64 | riscv64) _call_console=73 _call_display=73 ;;
  *) _call_console="" _call_display="" ;;
esac
waits_in() {
  local call="" fds="" n="" stat="" want=$_call_console
  [ "$2" = display ] && want=$_call_display
  if [ -n "$want" ] && { read -r call fds n _ < "/proc/$1/syscall"; } 2> /dev/null && [ -n "$call" ]; then
    [ "$call" = "$want" ] && { [ -z "${3:-}" ] || [ "$((n))" = "$3" ]; }
    return
  fi
  { read -r stat < "/proc/$1/stat"; } 2> /dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" = S ]
}
at_console() { waits_in "$1" console; }
settled() {
  local call="" fds="" n="" limit=""
  if [ -n "$_call_console" ] && { read -r call fds n limit _ < "/proc/$1/syscall"; } 2> /dev/null &&
     [ -n "$call" ]; then
    [ "$call" = "$_call_console" ] && [ "$((limit))" = 0 ]
    return
  fi
  asleep "$1"
}
asleep() {
  local stat
  { read -r stat < "/proc/$1/stat"; } 2> /dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" = S ]
}
mtime_ms() { local t; t=$(stat -c %.3Y "$1") && echo "${t//[!0-9]/}"; }
