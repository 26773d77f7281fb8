#!/bin/bash
# Builds and runs the whole analysis of the demo command file on generated wells of 1500
# and 15000 rows (wall time, peak memory, bytes written, the ratio to the I/O floor and the
# growth with the row count), the depth-log and statistics benchmarks, then the text-layer
# benchmark and, when
# gfortran is present, a gfortran program doing the same job (formatted WRITE F15.4,
# list-directed READ; the record reading of the column data file reader is timed on the
# same rows), then
# reports the times and the ratios (gfortran time / our time: above 1 is faster).
# Usage: bash bench/run.sh [build-dir]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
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
cmake --build "$build" -j"$(nproc)" --target bench_fmtio bench_depthlog bench_depthlog_run \
  bench_stats bench_whole >/dev/null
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
