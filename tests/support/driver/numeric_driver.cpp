// Driver commands for the numeric routines.
#include "console/fmtio.h"
#include "console/iocom.h"
#include "driver/driver.h"
#include "numeric/angles.h"
#include "numeric/lstsq_sort.h"
#include "numeric/matrix.h"

using namespace torvanik;
using namespace torvanik::driver;

TORVANIK_DRIVER(trigoset) { trigoset(); }

// m22invert b11 b21 b12 b22: inverts and writes the four results (F12.5).
TORVANIK_DRIVER(m22invert) {
  float b[4] = {argf(a, 1), argf(a, 2), argf(a, 3), argf(a, 4)};
  m22invert(b, b);
  wline(iocom.outsunit, Line().f(b[0], 12, 5).f(b[1], 12, 5).f(b[2], 12, 5).f(b[3], 12, 5));
}

// lstsq1 x1 y1 x2 y2 ...: fits the points and writes slope and intercept (F12.5).
TORVANIK_DRIVER(lstsq1) {
  float x[20], y[20];
  int n = 0;
  for (std::size_t k = 1; k + 1 < a.size() && n < 20; k += 2, ++n) {
    x[n] = argf(a, k);
    y[n] = argf(a, k + 1);
  }
  float a1 = 0, b1 = 0;
  lstsq1(a1, b1, x, y, n);
  wline(iocom.outsunit, Line().f(a1, 18, 5).f(b1, 18, 5));
}
