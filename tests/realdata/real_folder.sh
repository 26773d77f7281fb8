# Sourced by the checks that read the real well logs. real_folder SRC prints the folder that
# holds them: the one named by TORVANIK_REAL_DATA, else shared/data/real next to a folder
# above SRC (so that a checkout in a subfolder finds it too); nothing when there is none.
real_folder() {
  if [ -n "${TORVANIK_REAL_DATA:-}" ]; then
    echo "$TORVANIK_REAL_DATA"
    return
  fi
  local d=$1
  while [ "$d" != "/" ]; do
    d=$(dirname "$d")
    if [ -d "$d/shared/data/real" ]; then
      echo "$d/shared/data/real"
      return
    fi
  done
}
# real_log SRC NAME WHAT: prints the path of the real log NAME where it can be read;
# otherwise nothing, and a line on the standard error that says what is not checked (WHAT).
real_log() {
  local folder
  folder=$(real_folder "$1")
  if [ -n "$folder" ] && [ -r "$folder/$2" ]; then
    echo "$folder/$2"
  else
    echo "skipped: the real log $2 not found (../shared/data/real): $3 not checked" >&2
  fi
}
