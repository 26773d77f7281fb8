#!/bin/bash
# Rebuilds the frozen gfortran table of tests/console/fmtio_table.cpp: the rows
# between the "// gfortran rows begin" and "// gfortran rows end" lines.
# Needs gfortran (the tests themselves do not).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target="$here/../../tests/console/fmtio_table.cpp"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O0 "$here/fmt_table.f90" -o "$tmp/fmt_table"
"$tmp/fmt_table" > "$tmp/rows"
awk '
  /^@/ {
    if (open) print "};";
    name = substr($0, 2);
    if (name == "real4") print "const Real4Case kReal4[] = {";
    else if (name == "real8") print "const Real8Case kReal8[] = {";
    else if (name == "short") print "const Real4Case kShort[] = {";
    else if (name == "int") print "const IntCase kInt[] = {";
    else if (name == "z4") print "const Z4Case kZ4[] = {";
    else if (name == "logical") print "const LogicalCase kLogical[] = {";
    else if (name == "text") print "const TextCase kText[] = {";
    open = 1; next
  }
  { print }
  END { if (open) print "};" }' "$tmp/rows" > "$tmp/block"
awk -v block="$tmp/block" '
  /\/\/ gfortran rows begin/ { print; while ((getline l < block) > 0) print l; skip = 1; next }
  /\/\/ gfortran rows end/ { skip = 0 }
  !skip { print }' "$target" > "$tmp/new"
cp "$tmp/new" "$target"
echo "rewrote $(grep -c '^    {' "$target") rows in $target"
