#!/bin/bash
# Compares the layer's F, E and G fields with gfortran's on random values
# (REAL(4) and REAL(8), all widths 1..22): bash compare_fields.sh [count] [seed]
# Needs gfortran and a built torvanik_core (build-io or $TORVANIK_BUILD).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=${TORVANIK_BUILD:-$src/build-io}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O2 "$here/fields.f90" -o "$tmp/fields"
g++ -std=c++20 -O2 -I"$src/src" "$here/compare_fields.cpp" "$build/libtorvanik_core.a" -o "$tmp/compare"
"$tmp/compare" "${1:-200000}" "${2:-1}" "$tmp"
