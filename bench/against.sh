# Sourced by the benchmarks: an earlier commit's program, for a comparison side by side.
#   built_at REV TARGET   builds TARGET (torvanik_ps or torvanik_qz) of commit REV (Release,
#                         from `git archive`, in a folder of $build that is kept for the next
#                         time) and prints its path; needs $src, $build and $jobs.
built_at() {
  local rev old
  rev=$(git -C "$src" rev-parse --verify "$1^{commit}") || return 1
  old="$build/against-${rev:0:12}"
  if [ ! -f "$old/build/CMakeCache.txt" ]; then
    echo "building $1 (${rev:0:12}) in $old" >&2
    rm -rf "$old"
    mkdir -p "$old/src"
    git -C "$src" archive "$rev" | tar -x -C "$old/src"
    cmake -S "$old/src" -B "$old/build" -DCMAKE_BUILD_TYPE=Release -DTORVANIK_TESTS=OFF \
      -DTORVANIK_BENCH=OFF >/dev/null || return 1
  fi
  cmake --build "$old/build" -j"$jobs" --target "$2" >/dev/null || return 1
  echo "$old/build/$2"
}
