// Driver commands for the caliper test painter on the fixture well of the depth-log
// pages: the well loaded with the driver's work columns, the page opened, the painter
// called with the page command.
#include "caliper/caliper.h"
#include "driver/driver.h"
#include "logpage_fixture.h"
#include "well/welldat.h"
#include "well/wellpara.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {
testsupport::LogWindow tstwin;
bool tstentered = false;  // the depth-log driver's level of the routine trace is entered
}

// tst_fixture [CDIFF] [NORB]: the fixture well (type 210, "synth.txt") and the driver's
// columns of its window; NORB 1 sets the RB test column to 1 on every window row, as the
// driver does for data without RB.
TORVANIK_DRIVER(tst_fixture) {
  testsupport::load_logfixture();
  if (a.size() > 1) wellpara.cdiff = argf(a, 1);
  tstwin = testsupport::driver_columns();
  if (argi(a, 2) == 1)
    for (int i = tstwin.i1; i <= tstwin.i2; ++i) welldat.iwd1(i, iwd_rbtest) = 1;
}

// tst_open NAME CMD: the plot of a depth-log page opened on NAME (its questions follow);
// the depth-log driver's level of the routine trace left by an earlier tst_open is left
// first.
TORVANIK_DRIVER(tst_open) {
  if (tstentered && runinfo3com.level > 1) ssubexitinfo(logplot2_name, logplot2_vers, logplot2_date);
  testsupport::open_logpage(args(a, 1), argi(a, 2));
  tstentered = true;
}

// tst_plot CMD [HASRB] [I1 I2]: the test painter on the fixture's window (or rows I1..I2);
// HASRB defaults to 1.
TORVANIK_DRIVER(tst_plot) {
  const int i1 = argi(a, 3, tstwin.i1), i2 = argi(a, 4, tstwin.i2);
  const int jc[2] = {welldat.jcol[welldat.islot[islot_c1]], welldat.jcol[welldat.islot[islot_c2]]};
  log_azcm_tst_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, i1, i2, i2 - i1 + 1, jc,
                    argi(a, 2, 1) == 1, argi(a, 1));
}
