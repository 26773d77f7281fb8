// Before a depth-log page: AzCmax folded into its window, the depth window, and the
// caliper-size couple, DC and RB test flags of the window rows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "numeric/folding.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"

namespace torvanik {

namespace {

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void outi(std::string_view text, int v) { wline(iocom.outsunit, Line().item(text).i(v, 6)); }
const std::string kDashes(43, '-');
constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();

// Couple code of one row from its two diameters and their own saturation values.
// Every test is a strict comparison: a diameter equal to a bound is in the class above,
// and a diameter that is not a number is below no bound (it falls to "none of these").
int couplecode(float cmin, float cmax, float cminsat, float cmaxsat, float lower, float upper) {
  if (cmin < lower) {
    if (cmax < lower) return 10;
    if (cmax < upper) return 20;
    if (cmax < cmaxsat) return 30;
    return 40;
  }
  if (cmin < upper) {
    if (cmax < upper) return 50;
    if (cmax < cmaxsat) return 60;
    return 70;
  }
  if (cmin < cminsat) {
    if (cmax < cmaxsat) return 80;
    return 90;
  }
  if (cmax < cmaxsat) return 100;
  return 110;
}

}  // namespace

bool logrequestcomp(Logvisit& v) {
  Welldat& w = welldat;
  const Wellpara& p = wellpara;
  const int ndat = std::clamp(w.ndat, 0, nwdrows);

  submenuhead(logplot2_name, logplot2_vers, logplot2_date);
  out("COMPUTING:");

  // AzCmax of every row folded into [origin, origin + 180).
  if (v.lc12az) {
    out(kDashes);
    out("Normalizing AzCmax ");
    out("in [ azcmx0 , azcmx0 + 180 [");
    wline(iocom.outsunit, Line().item("with azcmx0 = ").f(p.azcmxorig, 10, 3));
    outi("Total number of data = ", w.ndat);
    out(kDashes);
    float* az = w.rwd1.col(w.jcol[w.islot[islot_azcmax]]);
    modulro(az, az, 180.0f, p.azcmxorig, ndat);
  }

  // Depth window.
  int i1 = 0, i2 = 0;
  if (!welldepthwindow(logplot2_name, logplot2_vers, logplot2_date, "=> SKIPPING PLOT", i1, i2)) {
    return false;
  }
  v.i1 = i1;
  v.i2 = i2;
  v.n = i2 - i1 + 1;

  if (v.lc12az) {
    // Caliper-size couples and the DC test.
    const float lower = p.bitsize + p.cbsmin;
    const float upper = p.bitsize + p.cbsmax;
    out(kDashes);
    out("Csize & DC tests");
    outi("Number of data = ", v.n);
    out(kDashes);
    for (int i = v.i1; i <= v.i2; ++i) {
      const int k = w.iwd1(i, iwd_cmax) == 2 ? 2 : 1;  // the caliper that reads Cmax
      const float c1 = w.rwd1(i, v.jc[1]);
      const float c2 = w.rwd1(i, v.jc[2]);
      // A pair that cannot be ordered (a caliper value that is not a number) has neither
      // a smaller nor a larger diameter: no bound holds for either, and the row is S+S.
      const bool paired = !std::isunordered(c1, c2);
      const float cmax = paired ? (k == 1 ? c1 : c2) : kUnknown;
      const float cmin = paired ? (k == 1 ? c2 : c1) : kUnknown;
      w.iwd1(i, iwd_couple) = couplecode(cmin, cmax, p.csat(3 - k), p.csat(k), lower, upper);
      // The section is anisotropic when |C1 - C2| reaches Cdiff; a difference that is not a
      // number reaches nothing.
      const float d = std::fabs(c1 - c2);
      w.iwd1(i, iwd_dctest) = d >= p.cdiff ? 1 : 0;
    }

    if (v.lrb) {
      // RB test on RBCmax folded into [0, 180), then folded into its own window. An RB that
      // is not finite folds to an RBCmax that is not a number: it lies within no bound (0).
      out(kDashes);
      out("RB test");
      outi("Number of data = ", v.n);
      out(kDashes);
      float* rbc = w.rwd1.col(rwd_rbcmax) + (v.i1 - 1);
      modulro(rbc, rbc, 180.0f, 0.0f, v.n);
      const float t = p.rbcmxthr;
      const float t2 = 180.0f - t;
      for (int i = v.i1; i <= v.i2; ++i) {
        const float r = w.rwd1(i, rwd_rbcmax);
        w.iwd1(i, iwd_rbtest) = (t <= r && r <= t2) ? 1 : 0;
      }
      modulro(rbc, rbc, 180.0f, p.rbcmxorig, v.n);
    } else {
      out(kDashes);
      out("RB test skipped");
      out(kDashes);
      for (int i = v.i1; i <= v.i2; ++i) w.iwd1(i, iwd_rbtest) = 1;
    }
  }

  v.lupdate = false;
  return true;
}

}  // namespace torvanik
