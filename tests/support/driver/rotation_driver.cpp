// Driver command for the rotation rate panels; after the call the unwrapped azimuth
// and the rate of rows FIRST to LAST are written on lines starting " driver:".
#include "console/fmtio.h"
#include "console/iocom.h"
#include "depthlog/rotation.h"
#include "driver/driver.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::driver;

// log_rot_plot i1 i2 nfwd ncen cmd [FIRST LAST]
TORVANIK_DRIVER(log_rot_plot) {
  log_rot_plot(argi(a, 1), argi(a, 2), argi(a, 3), argi(a, 4), argi(a, 5));
  const Welldat& w = welldat;
  for (int i = argi(a, 6, 1); i <= argi(a, 7, 0) && i >= 1 && i <= nwdrows; ++i)
    wline(iocom.outsunit, Line()
                              .item("driver: row")
                              .i(i, 4)
                              .g(w.rwd1(i, rwd_scratch1), 14, 6)
                              .g(w.rwd1(i, rwd_scratch2), 14, 6));
}
