#!/usr/bin/env bash
# Builds torvanik and runs the whole test suite.
#   scripts/test.sh            Release (-O3) build in build/, warnings as errors
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer build in build-san/
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build
# The tests are asked for explicitly: a build folder configured without them would
# otherwise give a green run that tested nothing.
opts=(-DTORVANIK_WERROR=ON -DTORVANIK_TESTS=ON -DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-san
  opts+=(-DTORVANIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
# Ninja where a new build folder is made (a folder made earlier keeps its generator).
[ -f "$dir/CMakeCache.txt" ] || opts+=(-G Ninja)
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=0
# The window device needs an X server: where there is no display, the suite runs with an
# Xvfb of its own, which takes a free display number itself (-displayfd: no race with the
# suites of other folders that start theirs at the same moment) and does not reset when
# its last client leaves (a reset on a loaded machine is silent for seconds).
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  exec {ready}< <(exec Xvfb -displayfd 5 -nolisten tcp -noreset -screen 0 1280x1024x24 \
                    5>&1 > /dev/null 2>&1)
  xvfb=$!
  trap 'kill "$xvfb" 2> /dev/null' EXIT
  n=""
  read -r -t 120 n <&"$ready" || true
  exec {ready}<&-
  [[ $n =~ ^[0-9]+$ ]] || { echo "the X server (Xvfb) of the suite did not start"; exit 1; }
  export DISPLAY=:$n
fi
# Twice as many tests as processors at once: the window tests spend most of their time
# waiting out the silences of their links and servers, not computing.
jobs=$(( $(nproc) * 2 ))
st=0
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" || st=$?
# The real-log checks leave their category counts and run times here.
cat "$dir"/realdata/*.txt 2>/dev/null || true
exit $st
