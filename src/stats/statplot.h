// The statistics plot driver (main menu 130) and its well histogram panels.
#pragma once

#include <string>

namespace torvanik {

// Presence flags of one call of the driver, computed on entry from the current data type.
struct StatFlags {
  bool ldataok = false;     // 100, 110, 200, 210, 300: the data set can be used
  bool lhasc12 = false;     // 100, 110, 200, 210: C1, C2 and P1Az present
  bool lhasazcmax = false;  // 110, 210 (and 100, 200 once extended): AzCmax present
  bool lhasrb = false;      // 200, 210: RB, DEVI and HAZI present
};

// Mode 5 or 6 initialises the kept settings; any other mode checks the data, derives
// the per-row quantities and runs the statistics menu until 99.
void statplot(int inter);

// The data check and the derivation of one call: the presence flags of the current data
// type, then the Cmax index, DC, RBCmax and (extending types 100 and 200) AzCmax with
// their console report. Used by `statplot` on every call other than 5 and 6.
StatFlags statderive();

// Whether the Depth of data row i is known (known.h); true for a data set without a Depth.
bool knowndepth(int i);

// The values v(0..n-1) of the rows i1..i1+n-1 become unknown (NaN) where the row's Depth
// is unknown: such a row is on no page and in no statistic. True when none of the rows has
// a known Depth, so that every value is left out, known or not (the callers refuse a
// window of no row before they look).
bool unknowndepths(float* v, int i1, int n);

// The AzCmax statistics of command 400 on the depth window rows i1..i2 (n rows): the fold
// into the angle scratch column, the standard and the circular statistics on the console.
void statazcmax(int i1, int i2, int n);

// The well histogram panels of the page commands 100, 110, 200, 210 and 211, drawn on
// the page just begun from the depth window rows i1..i2 (n rows). `lprinthst` lists each
// filled histogram on the standard output unit.
void statpanels(int command, int i1, int i2, int n, const StatFlags& flags, bool lprinthst);

}  // namespace torvanik
