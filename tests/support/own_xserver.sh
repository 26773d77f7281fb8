# Sourced by the window script tests: an X server of the test's own, so that no other
# window (of a test running alongside) shares its screen.
#   start_own_x [SCREEN [ARGS...]]
#                          starts Xvfb (default screen 1280x1024x24; ARGS: more of its
#                          options), waits until it accepts connections (it says so), and
#                          exports DISPLAY; sets own_xpid.
#   stop_own_x [SIGNAL]    ends that server with SIGNAL (TERM by default; also called on
#                          exit by the caller's trap), and removes what it left: the socket
#                          file that a killed server leaves in /tmp/.X11-unix, while it is
#                          still the one the server made (another server may have taken the
#                          number since and made its own there). A server that says its
#                          number on a descriptor (-displayfd) makes no lock file.
# The display number is drawn at random far above those that servers choose for
# themselves: a test that kills its server leaves a program that may still open the next
# plot on that number, and it must not find the server of a test alongside there.
# The server does not reset when its last client leaves (-noreset): a reset answers
# nothing while it lasts, 0.15 s on a quiet machine but over 10 s on two processors
# shared with two dozen busy programs, and a test's next opening would meet that silence.
# The program's dialling of a server that resets is tested through the test relay.
. "$(dirname "${BASH_SOURCE[0]}")/signal_child.sh"
own_xpid=""
own_xsocket=""  # its socket file, and that file as the server made it (own_x_file)
own_xmade=""
start_own_x() {
  local screen=${1:-1280x1024x24} n want try ready
  shift $(($# > 0 ? 1 : 0))
  command -v Xvfb >/dev/null || { echo "Xvfb missing"; return 1; }
  for try in $(seq 20); do
    want=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
    [ -e "/tmp/.X11-unix/X$want" ] || [ -e "/tmp/.X$want-lock" ] && continue
    # The server writes its display number to descriptor 5 once it is ready: a pipe, read
    # until the number comes, or until its end where the server ended without it (2 min
    # at most).
    exec {ready}< <(exec Xvfb ":$want" -displayfd 5 -nolisten tcp -noreset -screen 0 "$screen" "$@" \
                      5>&1 > own_x.log 2>&1)
    own_xpid=$!
    n=""
    read -r -t 120 n <&"$ready"
    exec {ready}<&-
    if [[ "$n" =~ ^[0-9]+$ ]]; then
      own_xsocket=/tmp/.X11-unix/X$n
      own_xmade=$(own_x_file "$own_xsocket")
      export DISPLAY=":$n"
      return 0
    fi
    stop_own_x  # the number was taken meanwhile: another one
  done
  echo "no X server could be started: $(tail -n 3 own_x.log 2>/dev/null)"
  stop_own_x
  return 1
}
stop_own_x() {
  if [ -n "$own_xpid" ]; then
    signal_child "${1:-TERM}" "$own_xpid"
    wait "$own_xpid" 2>/dev/null
  fi
  if [ -n "$own_xmade" ] && [ "$(own_x_file "$own_xsocket")" = "$own_xmade" ]; then
    rm -f "$own_xsocket"
  fi
  own_xpid="" own_xsocket="" own_xmade=""
}
# own_x_file PATH: what tells a file apart from one made at its path later (its device,
# inode and change time), or nothing where there is none.
own_x_file() { stat -c '%d %i %z' "$1" 2> /dev/null; }
