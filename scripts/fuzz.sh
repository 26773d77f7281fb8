#!/usr/bin/env bash
# Builds the fuzz targets of the readers with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one in turn, from its seed
# corpus, for the given number of seconds (default 60). Fails on the first finding; the
# input that caused it is left in build-fuzz/findings/.
#   bash scripts/fuzz.sh [seconds]
set -eu
cd "$(dirname "$0")/.."
secs="${1:-60}"
case "$secs" in
  '' | *[!0-9]*) echo "usage: bash scripts/fuzz.sh [seconds]" >&2; exit 2 ;;
esac
bash scripts/setup.sh --fuzz
dir=build-fuzz
# -O1 and assertions on: the arrays' bounds checks take part.
gen=()
[ -f "$dir/CMakeCache.txt" ] || gen=(-G Ninja)
cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_CXX_COMPILER=clang++ -DTORVANIK_FUZZ=ON -DTORVANIK_TESTS=OFF \
  -DTORVANIK_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
targets=()
for src in tests/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  targets+=("$name")
done
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}" >"$dir/build.log" 2>&1 || {
  cat "$dir/build.log"
  exit 1
}

mkdir -p "$dir/findings"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The targets rewrite a scratch file for every input: keep it in memory where possible.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
status=0
for name in "${targets[@]}"; do
  short="${name#fuzz_}"
  seeds="tests/fuzz/corpus/$short"
  # New inputs found along the way go to a scratch corpus, never into the seeds.
  work="$dir/corpus/$short"
  mkdir -p "$work"
  log="$dir/$name.log"
  echo "== $name: ${secs} s"
  if "$dir/$name" "$work" "$seeds" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
       -max_len=4096 -dict=tests/fuzz/readers.dict -print_final_stats=1 \
       -artifact_prefix="$dir/findings/$short-" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
    echo "   no finding: ${runs:-?} runs, ${cov:-cov: ?}"
  else
    status=1
    echo "   FINDING (log $log):"
    if ! grep -E 'ERROR|runtime error|invariant|SUMMARY|Test unit written' "$log" | head -20 |
         sed 's/^/   /' | grep .; then
      tail -5 "$log" | sed 's/^/   /'
    fi
  fi
done
exit $status
