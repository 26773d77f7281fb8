// What the depth-log panels share: the data column of a quantity, the console lines of
// their reports, and the reference lines drawn across a panel's whole depth range.
#pragma once
#include <string_view>

namespace torvanik {

// The rwd1 column of a quantity (a slot of welldat) of the loaded type, 0 when the
// type has none.
int logdatacolumn(int slot);

// One report line on the standard output unit: a blank and the text; with a count,
// then a blank and the count in I6.
void logsay(std::string_view text);
void logsay(std::string_view text, int count);
// A line of 43 hyphens.
void logdashes();
// The four-line report of a panel: hyphens, the title, "Number of data = " and n,
// hyphens.
void logreport(std::string_view title, int n);
// Whether rows i1..i2 (i1 <= i2) lie within the loaded data, which fits the row capacity.
bool logrowsok(int i1, int i2);
// The error frame of a routine (name, version, date) that refuses the rows i1..i2 or
// the data columns handed to it: "rows or columns out of range", i1, i2, ndat and
// "===> NO ACTION".
void lograngeerror(std::string_view name, std::string_view version, std::string_view date, int i1,
                   int i2, int ndat);

// A vertical reference line at abscissa x from the user end to the user start of the
// depth axis (axis 1), its end points put into rows 1 and 2 of the scratch columns 9
// (x) and 10 (depth). With fold, x is first folded into [origin, origin + period).
void logrefline(float x);
void logrefline(float x, float period, float origin);

// The user and annotation ranges of axis iaxis set to [lo, hi]; the axis's other
// settings are kept as stored (its label through a 20-character field).
void logaxisrange(int iaxis, float lo, float hi);

// The smaller and the larger of two calipers; not a number when either is unknown (not a
// finite number): such a pair has no Cmin and no Cmax.
float logmin(float a, float b);
float logmax(float a, float b);

}  // namespace torvanik
