// Before a depth-log page: AzCmax folded into its window, the depth window, and the
// caliper-size couple, DC and RB test flags of the window rows.
#include <algorithm>
#include <cmath>
#include <string>

#include "caliper/couples.h"
#include "caliper/testflags.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "numeric/folding.h"
#include "numeric/known.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"

namespace torvanik {

namespace {

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void outi(std::string_view text, int v) { wline(iocom.outsunit, Line().item(text).i(v, 6)); }
const std::string kDashes(43, '-');

// Couple code of one row from its two diameters and their own saturation values.
// Every test is a strict comparison: a diameter equal to a bound is in the class above.
int couplecode(float cmin, float cmax, float cminsat, float cmaxsat, float lower, float upper) {
  using namespace csize;
  if (cmin < lower) {
    if (cmax < lower) return RR;
    if (cmax < upper) return RG;
    if (cmax < cmaxsat) return RE;
    return RS;
  }
  if (cmin < upper) {
    if (cmax < upper) return GG;
    if (cmax < cmaxsat) return GE;
    return GS;
  }
  if (cmin < cminsat) {
    if (cmax < cmaxsat) return EE;
    return ES;
  }
  if (cmax < cmaxsat) return SE;
  return SS;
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
    // An unknown AzCmax is kept as read: the full output writes it so.
    float* az = w.rwd1.col(w.jcol[w.islot[islot_azcmax]]);
    for (int i = 0; i < ndat; ++i) {
      if (known(az[i])) modulro(&az[i], &az[i], 180.0f, p.azcmxorig, 1);
    }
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
      const float c1 = w.rwd1(i, v.jc[1]);
      const float c2 = w.rwd1(i, v.jc[2]);
      int& couple = w.iwd1(i, iwd_couple);
      int& dc = w.iwd1(i, iwd_dctest);
      // A row that cannot be placed (its depth or azimuth unknown) is tested by nothing;
      // a pair with an unknown caliper has no Cmin and no Cmax, so its couple is
      // undetermined and its caliper difference decides nothing. An unknown AzCmax read
      // from the file is read by no couple or DC test (its row has no RBCmax).
      const bool pair = known(c1) && known(c2);
      if (!wellrowplaced(i)) {
        couple = csize::untested;
        dc = testflag::undecided;
        continue;
      }
      if (!pair) {
        couple = csize::undetermined;
        dc = testflag::undecided;
        continue;
      }
      const int k = w.iwd1(i, iwd_cmax) == 2 ? 2 : 1;  // the caliper that reads Cmax
      const float cmax = k == 1 ? c1 : c2;
      const float cmin = k == 1 ? c2 : c1;
      couple = couplecode(cmin, cmax, p.csat(3 - k), p.csat(k), lower, upper);
      // The section is anisotropic when |C1 - C2| reaches Cdiff.
      dc = std::fabs(c1 - c2) >= p.cdiff ? testflag::passed : testflag::failed;
    }

    if (v.lrb) {
      // RB test on RBCmax folded into [0, 180), then folded into its own window.
      out(kDashes);
      out("RB test");
      outi("Number of data = ", v.n);
      out(kDashes);
      float* rbc = w.rwd1.col(rwd_rbcmax) + (v.i1 - 1);
      modulro(rbc, rbc, 180.0f, 0.0f, v.n);
      const float t = p.rbcmxthr;
      const float t2 = 180.0f - t;
      for (int i = v.i1; i <= v.i2; ++i) {
        // A row with no couple of known calipers has no Cmax, and an unknown RB (or an
        // unknown AzCmax read from the file) gives Cmax no bearing: its RBCmax is unknown,
        // and the RB test decides nothing there.
        const float r = w.rwd1(i, rwd_rbcmax);
        w.iwd1(i, iwd_rbtest) = !csize::decides(w.iwd1(i, iwd_couple)) || !known(r)
                                    ? testflag::undecided
                                    : (t <= r && r <= t2) ? testflag::passed : testflag::failed;
      }
      modulro(rbc, rbc, 180.0f, p.rbcmxorig, v.n);
    } else {
      out(kDashes);
      out("RB test skipped");
      out(kDashes);
      for (int i = v.i1; i <= v.i2; ++i) {
        w.iwd1(i, iwd_rbtest) = csize::decides(w.iwd1(i, iwd_couple)) ? testflag::passed
                                                                         : testflag::undecided;
      }
    }
  }

  v.lupdate = false;
  return true;
}

}  // namespace torvanik
