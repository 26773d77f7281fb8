// Driver commands for the classification painters: a depth-log page set up by the
// painter test harness (fixture well, the driver's work columns, the page open on a
// PostScript file), then the painters with the window of that page.
#include <string>

#include "caliper/caliper.h"
#include "console/fmtio.h"
#include "driver/driver.h"
#include "logpage_fixture.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {
testsupport::LogWindow g_win;
}  // namespace

// logpage FILE CMD: the fixture page of command CMD on FILE (the plot opening asks its
// questions); the window found is shown.
TORVANIK_DRIVER(logpage) {
  testsupport::load_logfixture();
  g_win = testsupport::driver_columns();
  testsupport::open_logpage(args(a, 1, "log.ps"), argi(a, 2));
  wline(6, Line().item("driver: i1 =").i(g_win.i1, 6).item("i2 =").i(g_win.i2, 6).item("n =").i(
               g_win.n, 6));
}

// logcouple CMD, log8cat CMD, log7cat CMD: the painters with the page's window.
TORVANIK_DRIVER(logcouple) {
  log_azcm_11cdcat_plot2(iwd_couple, g_win.i1, g_win.i2, g_win.n, argi(a, 1));
}
TORVANIK_DRIVER(log8cat) {
  log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, g_win.i1, g_win.i2, g_win.n,
                       argi(a, 1));
}
TORVANIK_DRIVER(log7cat) {
  log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, g_win.i1, g_win.i2, g_win.n,
                       argi(a, 1));
}

// logselect: the selection overlay (its reader dialogues read the following lines).
TORVANIK_DRIVER(logselect) { log_azcm_select_plot(); }

// logselect_rows FIRST LAST: rows of rwd1 columns 9 and 10 and the counts of welldat.
TORVANIK_DRIVER(logselect_rows) {
  for (int i = argi(a, 1); i <= argi(a, 2); ++i)
    wline(6, Line().item("driver: row").i(i, 6).g(welldat.rwd1(i, rwd_selaz), 14, 7).g(
                 welldat.rwd1(i, rwd_seldepth), 14, 7));
  wline(6, Line().item("driver: ndat =").i(welldat.ndat, 6).item("ncol =").i(welldat.ncol, 6).item(
               "nvar =").i(welldat.nvar, 6));
}
