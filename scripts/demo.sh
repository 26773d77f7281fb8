#!/usr/bin/env bash
# Builds torvanik_ps and runs the demo command file on the sample well data.
# The console transcript, the PostScript pages and the output files are left in demo-out/.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-demo -DTORVANIK_TESTS=OFF >/dev/null
cmake --build build-demo -j "$(nproc)" --target torvanik_ps
rm -rf demo-out && mkdir demo-out
cp examples/* demo-out/
cd demo-out
set +e
../build-demo/torvanik_ps < demo.cmd | tee console.txt
status=${PIPESTATUS[0]}
set -e
echo
echo "demo output (console transcript, plots, files) in $(pwd)"
if [ "$status" -ne 0 ]; then
  echo "the demo run FAILED: torvanik_ps exit status $status"
else
  echo "torvanik_ps exit status 0"
fi
exit "$status"
