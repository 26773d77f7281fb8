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
set -eu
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
