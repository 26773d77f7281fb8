#!/bin/bash
# Builds and runs the whole analysis of the demo command file on generated wells of 1500
# and 15000 rows (wall time, peak memory, bytes written, the ratio to the I/O floor and the
# growth with the row count), the depth-log and statistics benchmarks, then the text-layer
# benchmark and, when
# gfortran is present, a gfortran program doing the same job (formatted WRITE F15.4,
# list-directed READ; the record reading of the column data file reader is timed on the
# same rows), then
# reports the times and the ratios (gfortran time / our time: above 1 is faster).
#
# With --against REV (an earlier commit, e.g. main before a change), that commit is built
# too (Release, torvanik_ps only, from `git archive` in a folder of the build directory,
# kept for the next time), its output is checked to be the same as this build's on both
# wells (bench_whole --same-as), and the two builds run the whole analysis of the
# 15000-row well in turn, A B A B (--pairs N pairs, 5 by default): the medians of each,
# the median of the ratios new/old of the pairs, and the ratio of each to its I/O floor.
# Only that comparison runs then (with --all, the rest too).
# Usage: bash bench/run.sh [--against REV [--pairs N] [--all]] [build-dir]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
against=""
pairs=5
all=0
while [ $# -gt 0 ]; do
  case "$1" in
    --against) against=${2:?--against needs a commit}; shift 2 ;;
    --pairs) pairs=${2:?--pairs needs a count}; shift 2 ;;
    --all) all=1; shift ;;
    -*) echo "usage: bash bench/run.sh [--against REV [--pairs N] [--all]] [build-dir]"; exit 2 ;;
    *) break ;;
  esac
done
# What the benchmark needs beyond the build: Google Benchmark, and gfortran for the
# comparison. Installed when missing (Debian), else named.
need=()
for p in libbenchmark-dev gfortran; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "installing ${need[*]}"
  if ! { $SUDO apt-get -o DPkg::Lock::Timeout=600 update &&
         $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
           --no-install-recommends "${need[@]}"; } >/dev/null; then
    echo "could not install ${need[*]}: the benchmark needs libbenchmark-dev, the comparison gfortran"
    dpkg -s libbenchmark-dev >/dev/null 2>&1 || exit 1
  fi
fi
build=${1:-$src/build-bench}
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTORVANIK_BENCH=ON -DTORVANIK_TESTS=OFF >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake --build "$build" -j"$jobs" --target bench_fmtio bench_depthlog bench_depthlog_run \
  bench_stats bench_whole bench_fedit_all >/dev/null

if [ -n "$against" ]; then
  . "$src/bench/against.sh"
  rev=$(git -C "$src" rev-parse --verify "$against^{commit}")
  old_ps=$(built_at "$against" torvanik_ps)
  new_ps="$build/torvanik_ps"
  echo "new: $new_ps ($(git -C "$src" rev-parse --short HEAD)$(git -C "$src" diff --quiet HEAD -- src || echo ', with changes'))"
  echo "old: $old_ps (${rev:0:12})"
  # The same bytes first (one repetition of each well), then the timing.
  "$build/bench/bench_whole" --reps 1 --same-as "$old_ps" 1500 15000
  echo
  echo "A B A B on the 15000-row well, $pairs pairs (old first in each pair)"
  one() {  # run_ms and run/floor of one run of $1
    "$build/bench/bench_whole" --ps "$1" --reps 1 15000 |
      awk '$1 == "15000" && NF == 10 { print $2, $5 }'
  }
  rows=""
  for ((k = 1; k <= pairs; k++)); do
    o=$(one "$old_ps")
    n=$(one "$new_ps")
    [ -n "$o" ] && [ -n "$n" ] || { echo "a run failed"; exit 1; }
    echo "pair $k: old ${o% *} ms (floor x${o#* }), new ${n% *} ms (floor x${n#* })"
    rows+="$o $n"$'\n'
  done
  printf '%s' "$rows" | awk '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
        t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { n++; o[n] = $1; fo[n] = $2; w[n] = $3; fw[n] = $4; r[n] = $3 / $1 }
    END {
      printf "median: old %.1f ms, new %.1f ms; ratio new/old %.3f (median of the pairs; aim <= 0.67)\n",
        median(o, n), median(w, n), median(r, n)
      printf "ratio to the I/O floor (median): old %.2f, new %.2f\n", median(fo, n), median(fw, n)
    }'
  [ "$all" = 1 ] || exit 0
  echo
fi
# The whole analysis: examples/demo.cmd with the Release torvanik_ps, each run beside its
# I/O floor (the same input read, the same bytes written with plain buffered stdio).
"$build/bench/bench_whole"
echo
# The depth-log analysis: the computations in process (with their allocation count after a
# warm-up run) and a whole run of torvanik_ps (wall time, peak memory, the I/O floor).
"$build/bench/bench_depthlog"
"$build/bench/bench_depthlog_run"
echo
# The statistics: the derivation, command 400 and the panels of command 210.
"$build/bench/bench_stats"
echo
# Both sides report the same statistic: the best of 7 runs.
out=$("$build/bench/bench_fmtio" --benchmark_repetitions=7)
echo "$out"
ms() { echo "$out" | awk -v n="$1" '$1 == n && (best == "" || $2 + 0 < best + 0) { best = $2 } END { print best }'; }
ours_w=$(ms BM_WriteTableF15_4)
ours_r=$(ms BM_ReadTableListDirected)
ours_g=$(ms BM_GetfrealTable)
echo
echo "torvanik: write $ours_w ms, read $ours_r ms, getfreal $ours_g ms (15000 x 15 values, best of 7)"
if ! command -v gfortran >/dev/null; then
  echo "gfortran not found: no comparison"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O2 "$src/bench/rows.f90" -o "$tmp/rows"
g=$("$tmp/rows" "$tmp/rows.txt")
gf_w=$(echo "$g" | awk '$1 == "write_ms" { print $2 }')
gf_r=$(echo "$g" | awk '$1 == "read_ms" { print $2 }')
echo "gfortran: write $gf_w ms, read $gf_r ms (best of 7)"
awk -v a="$gf_w" -v b="$ours_w" -v c="$gf_r" -v d="$ours_r" -v g="$ours_g" 'BEGIN {
  printf "ratio gfortran/torvanik: write %.2f, read %.2f, getfreal %.2f (against the read)\n",
    a / b, c / d, c / g }'
