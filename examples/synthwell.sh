#!/bin/sh
# Writes the five synthetic well data files synth100.txt, synth110.txt, synth200.txt,
# synth210.txt and synth300.txt (200 rows each) into the folder given (default: the
# folder of this script).
#
# Row i = 1..200: Depth = 500 + 0.5(i-1); P1Az = (17(i-1) mod 360) + 0.5; C1, C2 and RB
# from pattern p = (i-1) mod 20 of the table below; DEVI = 1 + 0.01(i-1);
# HAZI = 200 + 0.25(i-1); AzCmax = P1Az, plus 90 when C2 > C1, modulo 180.
# Under the default borehole parameters the patterns give every caliper class, couple
# category and test outcome except the S+E couple (which needs C2sat below C1sat);
# every caliper value lies at least 0.08 cm from a class bound.
#
# "sh synthwell.sh demo [folder]" writes instead the demo well demowell.txt: one type-200
# well of 3000 rows, Depth 1000 to 1599.8 m every 0.2 m, calipers in cm for a bit size of
# 21.6 cm, with (depths in m)
#   gauge hole with the tool turning slowly (P1Az +2.7 degrees a row) where nothing else is;
#   1100-1140 and 1280-1310  breakouts: the tool stopped, Cmax on C1 and C2 at AzCmax 55;
#   1200-1230                washout: both calipers wide, the tool turning;
#   1340-1380                the hole builds angle (DEVI 1.2 to 5.2, HAZI 135), and in the
#   1380-1410                deviated section a key seat: the tool stopped with pad 1 near
#                            the high side (RB 6), C1 long, so Cmax lies along the high side;
#   1460-1475 / 1475-1490    C1 saturated, then both calipers saturated (37 cm);
#   1520-1550                under gauge (both calipers 20.2 cm);
# and a small noise (within 0.15 cm, 0.4 degree) from a fixed-seed Park-Miller generator,
# so that every awk writes the same file.
set -eu
if [ "${1:-}" = demo ]; then
  out=${2:-$(dirname "$0")}
  awk 'BEGIN {
    seed = 20261212
    print "'"'"'Demo well: type 200, 3000 rows'"'"'"
    print "Depth P1Az C1 C2 RB DEVI HAZI"
    bs = 21.6; turn = 0
    for (i = 1; i <= 3000; i++) {
      depth = 1000 + 0.2 * (i - 1)
      devi = 1.2; hazi = 135
      if (depth >= 1340 && depth < 1380) devi = 1.2 + (depth - 1340) * 0.1
      else if (depth >= 1380) devi = 5.2
      c1 = bs + 0.1; c2 = bs; stopped = 0
      if ((depth >= 1100 && depth < 1140) || (depth >= 1280 && depth < 1310)) {
        stopped = 1; p1 = 55; c1 = bs + 4.5; c2 = bs + 0.3
        if (depth >= 1280) { p1 = 235; c1 = bs + 3.8 }
      } else if (depth >= 1200 && depth < 1230) {
        c1 = bs + 6.5; c2 = bs + 5.8
      } else if (depth >= 1380 && depth < 1410) {
        stopped = 1; p1 = hazi + 6; c1 = bs + 5.2; c2 = bs + 0.4
      } else if (depth >= 1460 && depth < 1475) {
        c1 = 37; c2 = bs + 3
      } else if (depth >= 1475 && depth < 1490) {
        c1 = 37; c2 = 37
      } else if (depth >= 1520 && depth < 1550) {
        c1 = bs - 1.4; c2 = bs - 1.4
      }
      if (!stopped) { turn = turn + 2.7; p1 = turn }
      p1 = p1 + noise(0.4)
      if (c1 < 37) c1 = c1 + noise(0.15)
      if (c2 < 37) c2 = c2 + noise(0.15)
      while (p1 >= 360) p1 -= 360
      while (p1 < 0) p1 += 360
      rb = p1 - hazi
      while (rb >= 360) rb -= 360
      while (rb < 0) rb += 360
      printf "%9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", depth, p1, c1, c2, rb, devi + noise(0.05), hazi + noise(0.2)
    }
  }
  # A value in [-a, a) from the seeded generator (exact in double precision).
  function noise(a) {
    seed = (seed * 16807) % 2147483647
    return a * (2 * seed / 2147483647 - 1)
  }' > "$out/demowell.txt"
  exit 0
fi
out=${1:-$(dirname "$0")}
for t in 100 110 200 210 300; do
  awk -v t="$t" 'BEGIN {
    split("22.0 23.5 25.0 25.5 26.5 30.0 38.0 23.0 25.5 27.0 29.0 25.0 38.0 28.0 33.0 33.0 38.0 40.0 38.0 42.0", c1, " ")
    split("21.0 20.0 23.0 22.0 24.0 22.0 23.0 38.0 24.5 25.0 25.0 29.0 25.0 27.0 27.0 27.0 36.0 30.0 37.5 38.0", c2, " ")
    split("45 5 100 100 178 185 260 85 45 45 45 0 5 100 100 178 45 260 45 100", rb, " ")
    printf "%s\n", "'"'"'Synthetic well type " t "'"'"'"
    if (t == 100) names = "Depth P1Az C1 C2"
    else if (t == 110) names = "Depth P1Az C1 C2 AzCmax"
    else if (t == 200) names = "Depth P1Az C1 C2 RB DEVI HAZI"
    else if (t == 210) names = "Depth P1Az C1 C2 RB DEVI HAZI AzCmax"
    else names = "Depth CAL"
    print names
    for (i = 1; i <= 200; i++) {
      p = (i - 1) % 20 + 1
      depth = 500 + 0.5 * (i - 1)
      p1az = (17 * (i - 1)) % 360 + 0.5
      devi = 1 + 0.01 * (i - 1)
      hazi = 200 + 0.25 * (i - 1)
      az = p1az
      if (c2[p] + 0 > c1[p] + 0) az = az + 90
      while (az >= 180) az = az - 180
      if (t == 300) {
        printf "%9.2f %9.2f\n", depth, c1[p]
        continue
      }
      line = sprintf("%9.2f %9.2f %9.2f %9.2f", depth, p1az, c1[p], c2[p])
      if (t == 200 || t == 210)
        line = line sprintf(" %9.2f %9.2f %9.2f", rb[p], devi, hazi)
      if (t == 110 || t == 210)
        line = line sprintf(" %9.2f", az)
      print line
    }
  }' > "$out/synth$t.txt"
done
