# Sourced by the script tests and by own_xserver.sh.
# signal_child SIG PID: sends SIG to PID only while it is a child of this shell. A child
# that ended and was reaped leaves its number to any process: under the suite the
# machine's numbers go round in seconds, and a late signal would reach another test's
# program or X server.
signal_child() {
  local stat
  { read -r stat < "/proc/$2/stat"; } 2> /dev/null || return 1
  # After the command's name (in parentheses): the state, then the parent.
  set -- "$1" "$2" ${stat##*) }
  [ "${4-}" = "$BASHPID" ] && kill -"$1" "$2" 2> /dev/null
}
