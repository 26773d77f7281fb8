#!/usr/bin/env bash
# Builds torvanik_ps and runs the demo command file examples/demo.cmd on the demo well
# examples/demowell.txt (3000 rows, type 200). The console transcript, the PostScript pages
# and the output files are left in demo-out/, and a summary lists each file written with
# its size and, for PostScript files, the number of pages; with Ghostscript present, every
# page is checked with it and the first page of each plot file is rendered to a PNG beside
# it, upright. demo-out/ is emptied first, so that every run starts from an empty folder (the
# full output and the exports are written as new files only). The exit status is 1 when the
# run failed, wrote an error frame, or left a plot file that Ghostscript rejects or that does
# not hold the pages it announces.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-demo -DTORVANIK_TESTS=OFF >/dev/null
cmake --build build-demo -j "$(nproc)" --target torvanik_ps
rm -rf demo-out && mkdir demo-out
echo "demo-out/ emptied: the demo starts from an empty folder, as every run should (a second"
echo "run in the same folder would find its full output and exports there, and go out of step)"
cp examples/demowell.txt examples/demo_bo.txt examples/demo_pow.txt examples/nurex9_ini.txt demo-out/
cd demo-out
touch .start
st=0
../build-demo/torvanik_ps < ../examples/demo.cmd > console.txt || st=$?
echo
echo "demo run ended with exit status $st; console transcript in demo-out/console.txt"
if grep -q '^ \*\*\*  *ERROR  *\*\*\*$' console.txt; then
  echo "the run wrote an error frame: see console.txt"
  st=1
fi
echo
echo "files written in $(pwd):"
for f in $(find . -maxdepth 1 -type f -newer .start ! -name '*.png' | sed 's|^\./||' | sort); do
  size=$(wc -c < "$f")
  case "$f" in
    *.ps)
      pages=$(grep -a '^%%Pages:' "$f" | tail -1 | awk '{ print $2 }')
      line=$(printf '  %-32s %10d bytes  %s page(s)' "$f" "$size" "${pages:-?}")
      if command -v gs >/dev/null; then
        # Every page through Ghostscript: it must accept them all, as many as announced.
        if ! drawn=$(bash ../tests/support/ps_pages.sh "$f" 2>/dev/null); then
          line="$line, REJECTED by Ghostscript"
          st=1
        elif [ "$drawn" != "${pages:-}" ]; then
          line="$line, but Ghostscript draws $drawn"
          st=1
        fi
        png=${f%.ps}-page1.png
        # A landscape page is stored on an upright sheet turned by 90 degrees: Ghostscript
        # turns it back with the orientation of its page device.
        paper=a4
        head -n 4 "$f" | grep -q '^%%BoundingBox: *0 *0 *612 ' && paper=letter
        turn=()
        head -n 6 "$f" | grep -q ' translate 90 rotate$' && turn=(-c '<</Orientation 3>> setpagedevice' -f)
        if gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sPAPERSIZE=$paper \
             -dFirstPage=1 -dLastPage=1 -sOutputFile="$png" "${turn[@]}" "$f" >/dev/null 2>&1; then
          line="$line, first page in $png"
        else
          line="$line, Ghostscript could not render it"
          st=1
        fi
      fi
      echo "$line" ;;
    *) printf '  %-32s %10d bytes\n' "$f" "$size" ;;
  esac
done
rm -f .start
if ! command -v gs >/dev/null; then
  echo "Ghostscript (gs) is not installed: view the .ps files with any PostScript viewer"
fi
echo
echo "to render every page of a plot file upright (the demo's pages are Landscape A4):"
echo "  gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r120 -sPAPERSIZE=a4 -sOutputFile=page-%02d.png \\"
echo "     -c '<</Orientation 3>> setpagedevice' -f FILE.ps"
exit $st
