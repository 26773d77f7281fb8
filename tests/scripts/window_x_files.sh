#!/usr/bin/env bash
# The X servers and stand-ins of the window script tests leave nothing behind in
# /tmp/.X11-unix or /tmp, however they end: the server of a test's own
# (tests/support/own_xserver.sh) ended by stop_own_x, killed by the test before it, or
# stopped and then killed; and the test relay on a Unix socket ended by a signal, as a
# time limit ends it (a signal that it was started with ignored stays ignored). A file that
# another server made at the number of one that ended is left where it is.
testsupport=$(cd "$(dirname "$0")/../support" && pwd)
. "$(dirname "$0")/lib.sh"
. "$testsupport/own_xserver.sh"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }
relay="" cmd=""
# The relay's command, left to itself when the relay ends: ended while it is the sleep
# that it became.
end_cmd() {
  local comm=""
  [ -n "$cmd" ] && { read -r comm < "/proc/$cmd/comm"; } 2> /dev/null
  [ "$comm" = sleep ] && kill -KILL "$cmd"
  cmd=""
}
cleanup() {
  [ -n "$relay" ] && signal_child KILL "$relay"
  end_cmd
  stop_own_x KILL
  rm -rf "$work"
}
trap cleanup EXIT
# left WHAT N: nothing is left of display N: no socket file, no lock file.
left() {
  [ -e "/tmp/.X11-unix/X$2" ] && fail "$1: its socket file /tmp/.X11-unix/X$2 was left"
  [ -e "/tmp/.X$2-lock" ] && fail "$1: its lock file /tmp/.X$2-lock was left"
}

# The server of a test's own, however it ends.
for how in "stopped by the test" "killed, then stopped by the test" \
           "stopped (SIGSTOP), then stopped by the test with SIGKILL"; do
  start_own_x || { fail "$how: no X server could be started"; continue; }
  n=${DISPLAY#:}
  [ -S "/tmp/.X11-unix/X$n" ] || fail "$how: the server made no socket file"
  case $how in
    killed*) kill -KILL "$own_xpid"; stop_own_x ;;
    *SIGSTOP*) kill -STOP "$own_xpid"; stop_own_x KILL ;;
    *) stop_own_x ;;
  esac
  left "$how" "$n"
done

# Another file made at the number of the server, once its own was gone (as by another
# server that took the number): it stays where the server is killed.
start_own_x || exit 1
n=${DISPLAY#:}
rm -f "/tmp/.X11-unix/X$n"
echo another > "/tmp/.X11-unix/X$n"
stop_own_x KILL
[ "$(cat "/tmp/.X11-unix/X$n" 2> /dev/null)" = another ] ||
  fail "another file at the number of a killed server was removed"
rm -f "/tmp/.X11-unix/X$n"

# The relay on a Unix socket, ended by a signal while its command runs.
start_own_x || exit 1
for sig in TERM INT HUP; do
  rm -f said.txt
  # Its signals at their defaults (a job in the background of a script ignores SIGINT).
  env --default-signal=INT "$bindir/torvanik_xrelay" --unix --to "$DISPLAY" -- \
    bash -c 'echo "$$ ${DISPLAY#:}" > said.tmp && mv said.tmp said.txt && exec sleep 120' &
  relay=$!
  if ! eventually 60 test -s said.txt; then
    fail "relay ended by SIG$sig: its command did not start"
    signal_child KILL "$relay"
    wait "$relay" 2> /dev/null
    relay=""
    continue
  fi
  read -r cmd r < said.txt
  [ -S "/tmp/.X11-unix/X$r" ] || fail "relay ended by SIG$sig: no socket file for its display :$r"
  signal_child "$sig" "$relay"
  eventually 30 ended "$relay" || { fail "relay ended by SIG$sig: it did not end"; signal_child KILL "$relay"; }
  wait "$relay" 2> /dev/null
  relay=""
  end_cmd
  left "relay ended by SIG$sig" "$r"
done
# A signal that the relay was started with ignored stays ignored (as nohup starts it with
# SIGHUP): it goes on, its socket file in place, until SIGTERM ends it.
rm -f said.txt
env --ignore-signal=HUP "$bindir/torvanik_xrelay" --unix --to "$DISPLAY" -- \
  bash -c 'echo "$$ ${DISPLAY#:}" > said.tmp && mv said.tmp said.txt && exec sleep 120' &
relay=$!
if eventually 60 test -s said.txt; then
  read -r cmd r < said.txt
  signal_child HUP "$relay"
  sleep 0.5
  ended "$relay" && fail "relay started with SIGHUP ignored: SIGHUP ended it"
  [ -S "/tmp/.X11-unix/X$r" ] || fail "relay started with SIGHUP ignored: its socket file went"
  signal_child TERM "$relay"
  eventually 30 ended "$relay" || fail "relay started with SIGHUP ignored: SIGTERM did not end it"
  wait "$relay" 2> /dev/null
  relay=""
  end_cmd
  left "relay started with SIGHUP ignored, ended by SIGTERM" "$r"
else
  fail "relay started with SIGHUP ignored: its command did not start"
fi
stop_own_x
finish
