// Driver commands for the depth-log driver: a quiet start-up of the settings it uses,
// a well data set filled row by row, and the driver itself.
#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "driver/driver.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

using namespace torvanik;
using namespace torvanik::driver;

// log_setup: the start-up of the settings that the depth-log driver uses, with their
// initialisation lines dropped, and an empty data set of type NONE.
TORVANIK_DRIVER(log_setup) {
  std::ostringstream sink;
  unit_attach(6, nullptr, &sink);
  smaininfo2("torvanik            ", "12.3", "2024-09-14");
  int code = 2;
  swpinfo(code, 1);
  trigoset();
  splotattributes(5);
  swellplot(5);
  swellparam(5);
  logplot2(5);
  int id = 0;
  wdtype(id, 5);
  unit_attach(6, nullptr, nullptr);
}

// log_type ID NAME: an empty data set of type ID read from the file NAME.
TORVANIK_DRIVER(log_type) {
  std::ostringstream sink;
  unit_attach(6, nullptr, &sink);
  int id = argi(a, 1);
  wdtype(id, 1);
  unit_attach(6, nullptr, nullptr);
  Welldat& w = welldat;
  w.ndat = 0;
  w.ncol = w.nvar;
  for (int k = 1; k <= w.nvar; ++k) w.namcol[w.jcol[k]] = w.namvar[k];
  w.filename = padcut(args(a, 2, "fixture.txt"), 80);
  w.title = padcut("Driver fixture", 80);
}

// log_row V1 V2 ...: one more row, the values of the variables in their order.
TORVANIK_DRIVER(log_row) {
  Welldat& w = welldat;
  if (w.ndat >= nwdrows) return;
  ++w.ndat;
  for (int k = 1; k <= w.nvar; ++k) w.rwd1(w.ndat, w.jcol[k]) = argf(a, static_cast<std::size_t>(k));
}

// log_para ZTOP ZBOT: the depth window of the borehole parameters.
TORVANIK_DRIVER(log_para) {
  wellpara.ztop = argf(a, 1);
  wellpara.zbot = argf(a, 2);
}

// logplot2 MODE
TORVANIK_DRIVER(logplot2) { logplot2(argi(a, 1)); }

// log_symbol: the plot's current symbol type and size.
TORVANIK_DRIVER(log_symbol) {
  int t = 0;
  float s = 0.0f;
  ssymboltype(t, 3);
  ssymbolsize(s, 3);
  wline(iocom.outsunit, Line().item("driver: symbol type").i(t, 6).item("size").f(s, 8, 3));
}

// log_work FIRST LAST: the work columns and column 13 of rows FIRST to LAST.
TORVANIK_DRIVER(log_work) {
  const Welldat& w = welldat;
  for (int i = argi(a, 1); i <= argi(a, 2) && i >= 1 && i <= nwdrows; ++i) {
    Line l;
    l.item("driver: row").i(i, 4);
    for (int c = 1; c <= nwdicol; ++c) l.i(w.iwd1(i, c), 4);
    l.f(w.rwd1(i, rwd_rbcmax), 10, 3);
    wline(iocom.outsunit, l);
  }
}
