// The statistics plot driver of main menu 130: kept settings, data check, the derived
// columns of every call and the AzCmax statistics of command 400.
#include "stats/statplot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "numeric/angles.h"
#include "numeric/folding.h"
#include "numeric/known.h"
#include "shell/runinfo.h"
#include "stats/statistics.h"
#include "stats/statmenu.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"

namespace torvanik {

Statkept statkept;

namespace {

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
const std::string kDashes(43, '-');

int rowcount() { return std::clamp(welldat.ndat, 0, nwdrows); }

void defaults() {
  statkept.statplotfile = padcut("statplot.1.ps", 40);
  statkept.ltestdepth = true;
  statkept.lprinthst = false;
}

}  // namespace

StatFlags statderive() {
  Welldat& w = welldat;
  const Wellflags wf = wellflags();
  StatFlags f;
  f.ldataok = wf.ldataok;
  f.lhasc12 = wf.lhasc12;
  f.lhasazcmax = wf.lhasazcmax;
  f.lhasrb = wf.lhasrb;
  if (!f.ldataok) {
    wellnodataframe(statplot_name, statplot_vers, statplot_date);
    return f;
  }
  if (!f.lhasc12) return f;  // Depth and CAL only: nothing to derive

  // Types 100 and 200 gain the AzCmax variable, computed here.
  const bool extend = !f.lhasazcmax;
  if (extend) {
    int id = w.idtypwd[w.itypwd] == 200 ? 210 : 110;
    wdtype(id, 11);
    f.lhasazcmax = wellflags().lhasazcmax;
  }
  const int nrow = rowcount();
  out(kDashes);
  wline(iocom.outsunit, Line().item("Total number of data = ").i(w.ndat, 6));
  out("Computing:");
  if (extend) {
    out(" (1) AzCmax");
    out(" (2) Cmax index");
    out(" (3) DC");
  } else {
    out(" (1) Cmax index");
    out(" (2) DC");
  }
  const int jaz = extend && f.lhasazcmax ? wellslotcolumn(islot_azcmax) : 0;
  if (jaz) w.namcol[jaz] = padcut("AzCmax[180]_cptd", 16);
  w.namcol[rwd_dc] = padcut("DC_cptd", 16);
  if (f.lhasrb) {
    out(extend ? " (4) RBCmax" : " (3) RBCmax");
    w.namcol[rwd_statrbcmax] = padcut("RBCmax[180]_cptd", 16);
  }

  const int jc1 = wellslotcolumn(islot_c1), jc2 = wellslotcolumn(islot_c2);
  const int jp1az = wellslotcolumn(islot_p1az);
  const int jrb = f.lhasrb ? wellslotcolumn(islot_rb) : 0;
  // The AzCmax of the type as read (none for type 300), to tell an unknown one.
  const int jread = !jaz && f.lhasazcmax ? wellslotcolumn(islot_azcmax) : 0;
  if (jc1 && jc2 && (!jaz || jp1az) && (!f.lhasrb || jrb)) {
    const float* c1 = w.rwd1.col(jc1);
    const float* c2 = w.rwd1.col(jc2);
    const float* p1az = jp1az ? w.rwd1.col(jp1az) : nullptr;
    const float* rb = jrb ? w.rwd1.col(jrb) : nullptr;
    float* azcm = jaz ? w.rwd1.col(jaz) : nullptr;
    const float* azread = jread && p1az ? w.rwd1.col(jread) : nullptr;
    float* dc = w.rwd1.col(rwd_dc);
    float* rbcm = jrb ? w.rwd1.col(rwd_statrbcmax) : nullptr;
    int* kmax = w.iwd1.col(iwd_statcmax);
    for (int i = 0; i < nrow; ++i) {
      dc[i] = std::fabs(c1[i] - c2[i]);
      // A pair with an unknown caliper has no Cmax (index 0), so no AzCmax and no RBCmax;
      // its DC is unknown too. A tie gives C1.
      if (!known(c1[i]) || !known(c2[i])) {
        kmax[i] = 0;
        if (azcm) azcm[i] = kUnknown;
        if (rbcm) rbcm[i] = kUnknown;
        continue;
      }
      const bool k1 = c1[i] >= c2[i];
      kmax[i] = k1 ? 1 : 2;
      if (azcm) azcm[i] = k1 ? p1az[i] : p1az[i] + 90.0f;
      // An unknown AzCmax read from the file gives Cmax no bearing.
      const bool unread = azread && wellazcmaxunread(c1[i], c2[i], p1az[i], azread[i]);
      if (rbcm) rbcm[i] = unread ? kUnknown : k1 ? rb[i] : rb[i] + 90.0f;
    }
  }
  out(kDashes);
  return f;
}

bool knowndepth(int i) { return !wellslotcolumn(islot_depth) || wellrowdepth(i); }

bool unknowndepths(float* v, int i1, int n) {
  bool none = true;
  for (int k = 0; k < n; ++k) {
    if (knowndepth(i1 + k)) {
      none = false;
    } else {
      v[k] = kUnknown;
    }
  }
  return none;
}

void statazcmax(int i1, int i2, int n) {
  Welldat& w = welldat;
  const int jaz = wellslotcolumn(islot_azcmax);
  if (!jaz) return;
  // Only rows of the data set are read: the window is cut to rows 1..ndat.
  if (i1 < 1 || i1 > nwdrows) i1 = 1;
  n = std::clamp(std::min(n, i2 - i1 + 1), 0, std::max(rowcount() - i1 + 1, 0));
  const float orig = wellpara.azcmxorig;
  out(kDashes);
  out("AzCmax statistics");
  out(kDashes);
  wline(iocom.outsunit, Line().item("Normalising AzCmax with azcmx0 = ").f(orig, 10, 3));
  float* ang = w.rwd1.col(rwd_statangle) + (i1 - 1);
  modulro(ang, w.rwd1.col(jaz) + (i1 - 1), 180.0f, orig, n);
  // A window none of whose rows has a known depth leaves every AzCmax out, known or not:
  // the frames say that the depths are what is unknown.
  const Unknowncause cause =
      unknowndepths(ang, i1, n) ? Unknowncause::depths : Unknowncause::values;
  stat1d0(w.iwd1.col(iwd_statorder) + (i1 - 1), ang, n, iocom.outsunit, 0, cause);
  deg2rad(ang, ang, n);
  statcirc360k(ang, n, 1, iocom.outsunit, 0, cause);
  statcirc360k(ang, n, 2, iocom.outsunit, 0, cause);
}

void statplot(int inter) {
  ssubinfo2(statplot_name, statplot_vers, statplot_date);
  if (inter == 5 || inter == 6) {
    submenuhead(statplot_name, statplot_vers, statplot_date);
    out("INITIALIZING STAT PLOT PARAMETERS");
    defaults();
  } else {
    const StatFlags flags = statderive();
    statmenu(flags);
  }
  ssubexitinfo(statplot_name, statplot_vers, statplot_date);
}

}  // namespace torvanik
