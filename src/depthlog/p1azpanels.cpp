// The pad-1 azimuth panels of the depth-log pages: P1Az in quarter turns, in half turns
// from the AzCmax origin and in full turns from the azimuth origin.
#include <cmath>
#include <optional>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "depthlog/logpanel.h"
#include "depthlog/logpanels.h"
#include "numeric/folding.h"
#include "plot/primitives.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

constexpr const char* kName = "log_p1az_plot";
constexpr const char* kVers = " 3.0";
constexpr const char* kDate = "2020-11-08";

// The head of a folded panel's report and of its offset loop table.
void loophead(std::string_view title, int n) {
  logdashes();
  logsay(title);
  logsay("Total number of data = ", n);
  logdashes();
  logsay("|index|index|   depth|   depth| nb of|");
  logsay("|initl|final|   initl|   final|points|");
  logdashes();
}

// The offset loops of rows i1..i2: the runs of placed rows that breaks(i, s) does not cut
// before row i; each run's table row is written, then its curve (column 9 against depth)
// drawn.
template <typename Breaks>
void loops(int i1, int i2, const float* depth, const float* x, Breaks breaks) {
  wellplacedruns(i1, i2, breaks, [&](int s, int f) {
    std::string l = " |";
    put_i(l, s, 5);
    l += '|';
    put_i(l, f, 5);
    l += '|';
    put_f(l, depth[s - 1], 8, 1);
    l += '|';
    put_f(l, depth[f - 1], 8, 1);
    l += '|';
    put_i(l, f - s + 1, 6);
    l += '|';
    wline(iocom.outsunit, l);
    usline(&x[s - 1], &depth[s - 1], f - s + 1);
  });
  logdashes();
}

struct Place {
  int isub = 0;
  int iannot = 0;
};

Place full_turn_place(int cmd) {
  switch (cmd) {
    case 301: return {5, 4};
    case 302:
    case 303: return {6, 4};
    case 304:
    case 305: return {4, 4};
    case 353: return {3, 1};
    case 357:
    case 359:
    case 360: return {32, 4};
    default: return {};
  }
}

}  // namespace

void log_p1az_plot(int i1, int i2, int cmd) {
  const bool quarter_panel = cmd == 302 || cmd == 303;
  const bool half_panel = cmd == 361 || cmd == 362;
  const Place full = full_turn_place(cmd);
  if (!quarter_panel && !half_panel && !full.isub) return;

  Welldat& w = welldat;
  const int jz = logdatacolumn(islot_depth);
  const int jp = logdatacolumn(islot_p1az);
  // The rows and columns handed over are checked before any array is indexed.
  if (!logrowsok(i1, i2) || !jz || !jp) {
    lograngeerror(kName, kVers, kDate, i1, i2, w.ndat);
    return;
  }
  const int n = i2 - i1 + 1;
  const float* depth = &w.rwd1(1, jz);
  const float* p1az = &w.rwd1(1, jp);
  float* x = &w.rwd1(1, rwd_scratch1);
  const Wellpara& wp = wellpara;

  if (quarter_panel) {
    slogbox(5, 2, 1, 4, "P1Az [90]");
    for (int i = i1; i <= i2; ++i) {
      // An unknown azimuth has no quarter: its row is in no run, its index never read.
      const float p = p1az[i - 1];
      const std::optional<int> q = wellturnindex(p, 90.0f);
      w.iwd1(i, iwd_work) = q.value_or(0);
      x[i - 1] = q ? p - 90.0f * static_cast<float>(*q) : kUnknown;
    }
    loophead("P1Azimuth [0, 90] offset loop plot", n);
    loops(i1, i2, depth, x, [&](int i, int s) { return w.iwd1(i, iwd_work) != w.iwd1(s, iwd_work); });
  }
  if (half_panel) {
    slogbox(37, 14, 1, 4, "Azimuth [180]");
    modulro(&x[i1 - 1], &p1az[i1 - 1], 180.0f, wp.azcmxorig, n);
    loophead("P1Azimuth [azcmx0, azcmx0+180 [ offset loop plot", n);
    loops(i1, i2, depth, x, [&](int i, int) { return std::fabs(x[i - 1] - x[i - 2]) > 90.0f; });
  }
  if (full.isub) {
    logaxisrange(7, wp.azorig, wp.azorig + 360.0f);
    slogbox(full.isub, 7, 1, full.iannot, "P1Az [360]");
    logreport("P1Azimuth [0, 360] plot", n);
    modulro(&x[i1 - 1], &p1az[i1 - 1], 360.0f, wp.azorig, n);
    usline(&x[i1 - 1], &depth[i1 - 1], n);
  }
}

}  // namespace torvanik
