// Driver commands for the projections and the perspective wall plot.
#include "console/fmtio.h"
#include "console/iocom.h"
#include "driver/driver.h"
#include "perspective/projection.h"

using namespace torvanik;
using namespace torvanik::driver;

// sprojxyz iproj inter: runs the choice and writes the type returned and stored.
TORVANIK_DRIVER(sprojxyz) {
  int iproj = argi(a, 1);
  sprojxyz(iproj, argi(a, 2));
  wline(iocom.outsunit, Line().item("driver: iproj =").i(iproj, 3).item("stored =")
                            .i(projcatype.iproj, 3));
}

// projcatype v: puts v into the stored projection type as is.
TORVANIK_DRIVER(projcatype) { projcatype.iproj = argi(a, 1); }

// projxyzn X1 Y1 Z1 X2 Y2 Z2 ...: projects the points and writes one line per point:
// its number, x and y (F12.5) and whether it can be drawn (L2).
TORVANIK_DRIVER(projxyzn) {
  float X[20] = {}, Y[20] = {}, Z[20] = {}, xp[20] = {}, yp[20] = {};
  bool ok[20] = {};
  int n = 0;
  for (std::size_t k = 1; k + 2 < a.size() && n < 20; k += 3, ++n) {
    X[n] = argf(a, k);
    Y[n] = argf(a, k + 1);
    Z[n] = argf(a, k + 2);
  }
  projxyzn(xp, yp, X, Y, Z, n, ok);
  for (int i = 0; i < n; ++i)
    wline(iocom.outsunit, Line().i(i + 1, 3).f(xp[i], 12, 5).f(yp[i], 12, 5).l(ok[i], 2));
}
