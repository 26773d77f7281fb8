/*
 * Helpers shared by the depth-log panels: the data column of a quantity, the console report lines
 * and error frame, a check that a row window fits the loaded data, vertical reference lines drawn
 * through rows 1 and 2 of the scratch columns, axis range setting, and a minimum and maximum that
 * propagate unknown values. A panel checks its rows with logrowsok before it indexes any array,
 * and calls lograngeerror when they are refused.
 */
#include "depthlog/logpanel.h"

#include <cmath>
#include <string>

#include "axes/axes.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "numeric/folding.h"
#include "numeric/known.h"
#include "plot/primitives.h"
#include "well/welldat.h"
#include "well/welldriver.h"

namespace torvanik {

int logdatacolumn(int slot) { return wellslotcolumn(slot); }

void logsay(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void logsay(std::string_view text, int count) {
  wline(iocom.outsunit, Line().item(text).i(count, 6));
}
void logdashes() { logsay("-------------------------------------------"); }

void logreport(std::string_view title, int n) {
  logdashes();
  logsay(title);
  logsay("Number of data = ", n);
  logdashes();
}

// Rows are 1-based. The ndat <= nwdrows term also refuses a loaded count beyond the row capacity;
// an empty window such as i1 = 1, i2 = 0 fails too.
bool logrowsok(int i1, int i2) {
  const int ndat = welldat.ndat;
  return i1 >= 1 && i2 >= i1 && i2 <= ndat && ndat <= nwdrows;
}

void lograngeerror(std::string_view name, std::string_view version, std::string_view date,
                   int i1, int i2, int ndat) {
  errorhead(name, version, date);
  logsay("rows or columns out of range");
  logsay("i1   =", i1);
  logsay("i2   =", i2);
  logsay("ndat =", ndat);
  logsay("===> NO ACTION");
  errortail00();
}

// Overwrites rows 1 and 2 of both scratch columns, so a caller must not keep data there across
// this call. The depths come from g1axbd for axis 1 and are stored as u2 then u1. Folding happens
// only when period > 0.
void logrefline(float x, float period, float origin) {
  Welldat& w = welldat;
  w.rwd1(1, rwd_scratch1) = x;
  w.rwd1(2, rwd_scratch1) = x;
  if (period > 0.0f) modulro(&w.rwd1(1, rwd_scratch1), &w.rwd1(1, rwd_scratch1), period, origin, 2);
  float u1 = 0.0f, u2 = 0.0f;
  g1axbd(u1, u2, 1);
  w.rwd1(1, rwd_scratch2) = u2;
  w.rwd1(2, rwd_scratch2) = u1;
  usline(&w.rwd1(1, rwd_scratch1), &w.rwd1(1, rwd_scratch2), 2);
}
void logrefline(float x) { logrefline(x, 0.0f, 0.0f); }

// The settings are read first (mode 3) and written back (mode 1) with only the ranges changed.
// Without the read, the zeroed locals would replace the axis's other settings.
void logaxisrange(int iaxis, float lo, float hi) {
  float usa1 = 0, usa2 = 0, wau1 = 0, wau2 = 0, waud = 0, walas = 0;
  std::string label(20, ' ');
  int nawdig = 0, nasubint = 0, nlabintk = 0;
  s1axis1(usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk, iaxis, 3);
  usa1 = lo;
  wau1 = lo;
  usa2 = hi;
  wau2 = hi;
  s1axis1(usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk, iaxis, 1);
}

// When a equals b, a is returned. Either unknown value gives kUnknown, so the comparison below
// only ever sees known numbers.
float logmin(float a, float b) {
  if (!known(a) || !known(b)) return kUnknown;
  return b < a ? b : a;
}
float logmax(float a, float b) {
  if (!known(a) || !known(b)) return kUnknown;
  return b > a ? b : a;
}

}  // namespace torvanik
