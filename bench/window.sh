#!/bin/bash
# The window program's traffic and time. Builds torvanik_qz and the X relay (Release), then
#  1. runs examples/demo.cmd through the relay with no limit on its rate, against an Xvfb of
#     its own: the bytes sent to the X server in all, and for each plot window (the demo
#     opens three: the depth-log pages of 120, the statistics pages of 130, the views of
#     140) with its page count and the bytes a page;
#  2. with --link RATE LATENCY (bytes/s, ms; repeatable), the demo through the relay at that
#     rate and latency: wall time, exit status, frames;
#  3. with --against REV, that commit's torvanik_qz too (built by bench/against.sh): its
#     bytes, and the local demo (straight on the X socket, no relay) of both, A B A B
#     (--pairs N, 5 by default): the medians and the median of the ratios new/old.
# Usage: bash bench/window.sh [--link RATE LATENCY]... [--against REV [--pairs N]] [build-dir]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
against=""
pairs=5
links=()
while [ $# -gt 0 ]; do
  case "$1" in
    --against) against=${2:?--against needs a commit}; shift 2 ;;
    --pairs) pairs=${2:?--pairs needs a count}; shift 2 ;;
    --link) links+=("${2:?--link needs a rate} ${3:?--link needs a latency}"); shift 3 ;;
    -*) echo "usage: bash bench/window.sh [--link RATE LATENCY]... [--against REV [--pairs N]] [build-dir]"; exit 2 ;;
    *) break ;;
  esac
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed (bash scripts/setup.sh installs it)"; exit 1; }
build=${1:-$src/build-bench}
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTORVANIK_BENCH=ON -DTORVANIK_TESTS=OFF >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake --build "$build" -j"$jobs" --target torvanik_qz torvanik_xrelay >/dev/null
relay=$build/torvanik_xrelay
new_qz=$build/torvanik_qz

tmp=$(mktemp -d)
xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$tmp"' EXIT
Xvfb -displayfd 5 -nolisten tcp -screen 0 1600x1200x24 5> "$tmp/x.fd" > /dev/null 2>&1 &
xpid=$!
for _ in $(seq 200); do
  [ -s "$tmp/x.fd" ] && break
  sleep 0.05
done
server=":$(head -n 1 "$tmp/x.fd")"

# demo_in DIR: a fresh folder with the demo's files.
demo_in() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$src"/examples/*.txt "$1"/
}
frames() { grep -cE '^ (\*{50}|/{50})$' "$1" || true; }
# traffic PROGRAM LABEL: the demo through the relay, no limit on the rate.
traffic() {
  local d=$tmp/traffic st=0
  demo_in "$d"
  (cd "$d" && "$relay" --to "$server" --report rep.txt -- "$1" < "$src/examples/demo.cmd" \
     > console.txt 2> err.txt) || st=$?
  echo "$2: $(head -n 1 "$d/rep.txt") (exit status $st, $(frames "$d/console.txt") frames)"
  # Pages of each window: the first, and one a new page.
  awk '/Starting QZ context/ { n++; p[n] = 1 } /Quartz rectangle/ { p[n]++ }
       END { for (i = 1; i <= n; i++) print i, p[i] }' "$d/console.txt" > "$d/pages.txt"
  awk 'NR == FNR { pages[$1] = $2; next }
       $1 == "connection" { k = $2; sub(":", "", k); b = $3
         if (k in pages) printf "  window %d: %d pages, %.1f MB, %.0f kB a page\n", k, pages[k], b / 1e6, b / 1e3 / pages[k] }' \
    "$d/pages.txt" "$d/rep.txt"
}

echo "== the demo through the relay, no limit on the rate (bytes to the X server)"
traffic "$new_qz" "new"

for l in ${links[@]+"${links[@]}"}; do
  set -- $l
  d=$tmp/link
  demo_in "$d"
  st=0
  (cd "$d" && "$relay" --to "$server" --rate "$1" --latency "$2" --report rep.txt -- "$new_qz" \
     < "$src/examples/demo.cmd" > console.txt 2> err.txt) || st=$?
  echo "== the demo at $1 bytes/s, $2 ms: $(head -n 1 "$d/rep.txt"), exit status $st, $(frames "$d/console.txt") frames"
done

[ -n "$against" ] || exit 0
. "$src/bench/against.sh"
rev=$(git -C "$src" rev-parse --verify "$against^{commit}")
old_qz=$(built_at "$against" torvanik_qz)
traffic "$old_qz" "old (${rev:0:12})"
echo
echo "== the local demo (no relay), A B A B, $pairs pairs (old first in each pair)"
one() {  # wall ms of one local demo run of $1
  local d=$tmp/local t0 t1
  demo_in "$d"
  t0=$(date +%s%N)
  (cd "$d" && DISPLAY=$server "$1" < "$src/examples/demo.cmd" > console.txt 2> err.txt) ||
    { echo "a local run of $1 failed" >&2; return 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
rows=""
for ((k = 1; k <= pairs; k++)); do
  o=$(one "$old_qz")
  n=$(one "$new_qz")
  echo "pair $k: old $o ms, new $n ms"
  rows+="$o $n"$'\n'
done
printf '%s' "$rows" | awk '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
      t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { n++; o[n] = $1; w[n] = $2; r[n] = $2 / $1 }
  END { printf "median: old %.0f ms, new %.0f ms; ratio new/old %.3f (median of the pairs)\n",
          median(o, n), median(w, n), median(r, n) }'
