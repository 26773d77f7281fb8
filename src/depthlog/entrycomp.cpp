// Start of a depth-log visit: presence flags from the data type, then the Cmax index,
// AzCmax and RBCmax of every row.
#include <algorithm>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "numeric/known.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/welldriver.h"

namespace torvanik {

namespace {
void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
const std::string kDashes(43, '-');
}  // namespace

void logpresence(Logvisit& v) {
  const Welldat& w = welldat;
  const Wellflags f = wellflags();
  v.ldatok = f.ldataok;
  v.lc12az = f.lhasc12;
  v.lazcm = f.lhasazcmax;
  v.lrb = f.lhasrb;
  if (v.ldatok) {
    v.jc[1] = w.jcol[w.islot[islot_c1]];
    if (v.lc12az) v.jc[2] = w.jcol[w.islot[islot_c2]];
  }
}

void logentrycomp(Logvisit& v) {
  if (!v.lc12az) return;
  Welldat& w = welldat;
  submenuhead(logplot2_name, logplot2_vers, logplot2_date);
  out(kDashes);
  out("COMPUTATIONS");
  wline(iocom.outsunit, Line().item("Total number of data =").i(w.ndat, 6));
  out("DATA WITH C1,C2,P1Az");

  const bool extend = !v.lazcm;
  if (!extend) {
    out("CASE 1: AzCmax already defined");
    out(v.lrb ? "CASE 1.1: with RB" : "CASE 1.2: without RB");
    out(" => Finding Cmax");
    if (v.lrb) out(" => Computing RBCmax");
  } else {
    out("CASE 2: Extending data type with AzCmax");
    int id = w.idtypwd[w.itypwd] == 200 ? 210 : 110;
    wdtype(id, 11);
    v.lazcm = wellflags().lhasazcmax;
    if (v.lazcm) w.namcol[w.jcol[w.islot[islot_azcmax]]] = padcut("AzCmax.cmptd", 16);
    out(v.lrb ? "CASE 2.1: with RB" : "CASE 2.2: without RB");
    out("=> Finding Cmax");
    out(v.lrb ? "=> Computing AzCmax & RBCmax" : "=> Computing AzCmax");
  }

  const float* c1 = w.rwd1.col(v.jc[1]);
  const float* c2 = w.rwd1.col(v.jc[2]);
  int* kcol = w.iwd1.col(iwd_cmax);
  const float* p1az = w.rwd1.col(w.jcol[w.islot[islot_p1az]]);
  float* azcm = v.lazcm ? w.rwd1.col(w.jcol[w.islot[islot_azcmax]]) : nullptr;
  const float* rb = v.lrb ? w.rwd1.col(w.jcol[w.islot[islot_rb]]) : nullptr;
  float* rbcm = v.lrb ? w.rwd1.col(rwd_rbcmax) : nullptr;
  const int nrow = std::clamp(w.ndat, 0, nwdrows);
  for (int i = 0; i < nrow; ++i) {
    // A caliper value that is not a number makes C2 the larger one. A pair with an unknown
    // caliper has no Cmax, hence no azimuth and no bearing of Cmax; nor has an unknown angle.
    // An AzCmax read from the file is a reading of its own: where it is unknown, Cmax has
    // no bearing either.
    const bool k1 = c1[i] >= c2[i];
    const bool pair = known(c1[i]) && known(c2[i]);
    kcol[i] = k1 ? 1 : 2;
    if (azcm && extend) {
      azcm[i] = !pair || !known(p1az[i]) ? kUnknown : k1 ? p1az[i] : p1az[i] + 90.0f;
    }
    if (rbcm) {
      const bool bearing =
          pair && known(rb[i]) && !(azcm && wellazcmaxunread(c1[i], c2[i], p1az[i], azcm[i]));
      rbcm[i] = !bearing ? kUnknown : k1 ? rb[i] : rb[i] + 90.0f;
    }
  }
  out(kDashes);
}

}  // namespace torvanik
