// The basic-data panels of the depth-log pages and the AzCmax-DC cross plot.
#include <cmath>
#include <string>
#include <string_view>

#include "axes/axes.h"
#include "depthlog/logpanel.h"
#include "depthlog/logpanels.h"
#include "numeric/folding.h"
#include "plot/attributes.h"
#include "plot/primitives.h"
#include "plot/subplots.h"
#include "plot/symbols.h"
#include "plot/transforms.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

// Name, version and date shown in the error frame when the rows or columns handed over are bad.
constexpr const char* kName = "log_dat_plot3";
constexpr const char* kVers = " 3.0";
constexpr const char* kDate = "2020-11-08";

// Subplot and annotation mode of a panel for a command; subplot 0 when the panel does
// not serve the command.
struct Place {
  int isub = 0;
  int iannot = 0;
};

bool among(int cmd, std::initializer_list<int> list) {
  for (int c : list)
    if (c == cmd) return true;
  return false;
}
bool in(int cmd, int lo, int hi) { return cmd >= lo && cmd <= hi; }

// For example, command 323 gives subplot 3 with annotation 1, while 330 falls in the gap between
// 326 and 332 and gets no panel.
Place azcmax_place(int cmd) {
  if (cmd == 302 || cmd == 303) return {4, 4};
  if (cmd == 320) return {7, 4};
  if (in(cmd, 321, 326) || in(cmd, 332, 335)) return {3, 1};
  if (cmd == 350) return {10, 4};
  return {};
}
// Command 320 is one of the three listed commands, so the caliper curves go to subplot 3, not
// subplot 4.
Place caliper_place(int cmd) {
  if (cmd == 301) return {4, 4};
  if (among(cmd, {304, 305, 320})) return {3, 1};
  if (among(cmd, {351, 355, 356, 358})) return {9, 1};
  if (among(cmd, {357, 359, 360, 361, 362})) return {29, 1};
  return {};
}
Place absdiff_place(int cmd) {
  if (cmd == 320) return {4, 4};
  if (cmd == 350) return {9, 1};
  if (cmd == 356 || cmd == 358) return {21, 4};
  if (among(cmd, {357, 359, 360, 361, 362})) return {30, 4};
  return {};
}
Place devi_place(int cmd) {
  if (cmd == 301) return {6, 4};
  if (cmd == 304 || cmd == 305) return {5, 4};
  return {};
}
Place hazi_place(int cmd) {
  if (cmd == 301) return {7, 4};
  if (cmd == 304 || cmd == 305) return {6, 4};
  return {};
}
Place rb_place(int cmd) {
  if (cmd == 301) return {8, 2};
  if (cmd == 304 || cmd == 305) return {7, 4};
  if (cmd == 354) return {3, 1};
  return {};
}
Place rbcmax_place(int cmd) {
  if (cmd == 320) return {8, 2};
  if (cmd == 354) return {4, 4};
  if (cmd == 356 || cmd == 358) return {22, 4};
  if (among(cmd, {357, 359, 360, 361, 362})) return {31, 4};
  return {};
}

// Whether any panel of this routine serves the command.
bool serves(int cmd) {
  return cmd == 101 || azcmax_place(cmd).isub || caliper_place(cmd).isub ||
         cmd == 302 || cmd == 303 || absdiff_place(cmd).isub || devi_place(cmd).isub ||
         rb_place(cmd).isub || rbcmax_place(cmd).isub;
}

// A 50-character report title.
std::string field50(std::string_view t) {
  std::string s(t);
  s.resize(50, ' ');
  return s;
}

// The current line colour, read.
int linecolour() {
  int c = 0;
  slinecolor(c, 3);
  return c;
}
void setcolour(int c) { slinecolor(c, 1); }

// A window over rows i1..i2 of welldat; for example, i1 11 and i2 20 give n_ 10. Column pointers
// start at row i1 and are handed to the drawing calls with the count n_.
class Panels {
 public:
  Panels(int i1, int i2) : i1_(i1), n_(i2 - i1 + 1), w_(welldat) {}
  float* col(int j) { return &w_.rwd1(i1_, j); }
  float* slotcol(int slot) { return col(logdatacolumn(slot)); }
  // k is the 0-based offset within the window, so c1(0) reads row i1.
  float c1(int k) { return w_.rwd1(i1_ + k, logdatacolumn(islot_c1)); }
  float c2(int k) { return w_.rwd1(i1_ + k, logdatacolumn(islot_c2)); }
  float* depth() { return slotcol(islot_depth); }
  void curve(float* x) { usline(x, depth(), n_); }
  int n() const { return n_; }

  // One value of column 9 (or 10) per window row.
  template <typename F>
  void fill(int j, F f) {
    float* c = col(j);
    for (int k = 0; k < n_; ++k) c[k] = f(k);
  }
  // A curve of values computed per window row (held in column 9), after its report.
  template <typename F>
  void derived(std::string_view report, F f) {
    fill(rwd_scratch1, f);
    logreport(report, n_);
    curve(col(rwd_scratch1));
  }

 private:
  int i1_;
  int n_;
  Welldat& w_;
};

void azcmax_panel(Panels& p, int cmd) {
  const Place pl = azcmax_place(cmd);
  if (!pl.isub) return;
  // Command 350 uses axis 14 and the title "AzCmax", and every other command uses axis 3 and
  // "AzCmax[180]"; the values are drawn as symbols, not as a line.
  slogbox(pl.isub, cmd == 350 ? 14 : 3, 1, pl.iannot, cmd == 350 ? "AzCmax" : "AzCmax[180]");
  logreport("AzCmax plot", p.n());
  ussymbol(p.slotcol(islot_azcmax), p.depth(), p.n());
}

// Axis and box settings are first fetched (mode 3) and then written back (mode 1) with only the
// label and box fields changed, so the other settings stay as the user left them.
void crossplot(Panels& p) {
  float usa1 = 0, usa2 = 0, wau1 = 0, wau2 = 0, waud = 0, walas = 0;
  std::string label(20, ' ');
  int nawdig = 0, nasubint = 0, nlabintk = 0;
  s1axis1(usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk, 3, 3);
  label = "AzCmax[180]";
  label.resize(20, ' ');
  s1axis1(usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk, 3, 1);

  int ix = 0, iy = 0, il = 0, ir = 0, ib = 0, it = 0, iclip = 0, imark = 0;
  std::string blab(20, ' ');
  s1bx2d(ix, iy, il, ir, ib, it, iclip, imark, blab, 1, 3);
  ix = 3;
  iy = 6;
  il = ir = ib = it = 1;
  s1bx2d(ix, iy, il, ir, ib, it, iclip, imark, blab, 1, 1);

  int isub = 2;
  ssubplot(isub, 1);
  float x0 = 0, y0 = 0, xl = 0, yl = 0, xu1 = 0, xu2 = 0, yu1 = 0, yu2 = 0;
  int iso = 0;
  // The user ranges pass through g1axbd for axes 3 and 6, the same axes given to the box as ix and
  // iy, before the mapping is written back.
  sus2cm3(x0, y0, xl, yl, xu1, xu2, yu1, yu2, iso, 3);
  g1axbd(xu1, xu2, 3);
  g1axbd(yu1, yu2, 6);
  sus2cm3(x0, y0, xl, yl, xu1, xu2, yu1, yu2, iso, 1);
  d1bx2d(1);

  // |C1-C2| goes to the first scratch column and is plotted as y against AzCmax as x.
  p.fill(rwd_scratch1, [&](int k) { return std::fabs(p.c1(k) - p.c2(k)); });
  logreport("AzCmax - DC plot", p.n());
  ussymbol(p.slotcol(islot_azcmax), p.col(rwd_scratch1), p.n());
}

// With lc12az, both calipers are drawn under the title "C1,C2 (cm)"; otherwise only C1 is drawn,
// titled with its variable name. jclr stays {1, 1} when lc12az is false.
void caliper_panel(Panels& p, int cmd, bool lc12az, const int jclr[2]) {
  const Place pl = caliper_place(cmd);
  if (!pl.isub) return;
  const Welldat& w = welldat;
  std::string title = lc12az ? "C1,C2 (cm)" : w.namvar[w.islot[islot_c1]];
  title.resize(20, ' ');
  const int ncurve = lc12az ? 2 : 1;
  slogbox(pl.isub, 4, 1, pl.iannot, title);
  const int saved = linecolour();
  const Wellpara& wp = wellpara;
  if (cmd == 320 || cmd == 351 || in(cmd, 355, 362)) {
    if (lc12az) {
      setcolour(jclr[0]);
      logrefline(wp.c1sat);
      setcolour(jclr[1]);
      logrefline(wp.c2sat);
    }
    // Command 351 gets only the saturation lines; the other listed commands also get bit size and
    // its lower and upper tolerance lines, drawn in the colour found on entry.
    if (cmd != 351) {
      setcolour(saved);
      logrefline(wp.bitsize + wp.cbsmin);
      logrefline(wp.bitsize);
      logrefline(wp.bitsize + wp.cbsmax);
    }
  }
  logreport("C12 plot", p.n());
  for (int k = 1; k <= ncurve; ++k) {
    setcolour(jclr[k - 1]);
    p.curve(p.slotcol(k == 1 ? islot_c1 : islot_c2));
  }
  setcolour(saved);
}

// The per-row maximum goes to the second scratch column and the minimum to the first; the minimum
// curve is drawn first.
void cminmax_panel(Panels& p) {
  const Wellpara& wp = wellpara;
  slogbox(3, 4, 1, 1, "Cmin,Cmax");
  logrefline(wp.bitsize + wp.cbsmin);
  logrefline(wp.bitsize + wp.cbsmax);
  logrefline(wp.bitsize);
  p.fill(rwd_scratch2, [&](int k) { return logmax(p.c1(k), p.c2(k)); });
  p.fill(rwd_scratch1, [&](int k) { return logmin(p.c1(k), p.c2(k)); });
  logreport(field50("Cmin, Cmax plot"), p.n());
  p.curve(p.col(rwd_scratch1));
  p.curve(p.col(rwd_scratch2));
}

// C1 is drawn at +C1/2 and C2 at -C2/2 around zero; for example, a bit size of 21.6 puts reference
// lines at ±10.8, and C1 = 24 plots at 12.
void xsection_panel(Panels& p, const int jclr[2]) {
  const float half = 0.5f * wellpara.bitsize;
  slogbox(3, 15, 1, 1, "X-Section");
  const int saved = linecolour();
  logrefline(half);
  logrefline(-half);
  p.fill(rwd_scratch1, [&](int k) { return 0.5f * p.c1(k); });
  p.fill(rwd_scratch2, [&](int k) { return -0.5f * p.c2(k); });
  logreport(field50("X-Section plot"), p.n());
  setcolour(jclr[0]);
  p.curve(p.col(rwd_scratch1));
  setcolour(jclr[1]);
  p.curve(p.col(rwd_scratch2));
  setcolour(saved);
}

// A bearing or azimuth panel: the angle axis set to its window, the values drawn as
// stored when the origin is exactly 0 and folded into the window otherwise.
void angle_panel(Panels& p, Place pl, int iaxis, float origin, int slot, const char* title,
                 const char* report) {
  // The axis spans one full turn from the origin; for example, an origin of -180 gives the window
  // -180..180.
  logaxisrange(iaxis, origin, origin + 360.0f);
  slogbox(pl.isub, iaxis, 1, pl.iannot, title);
  logreport(report, p.n());
  if (origin == 0.0f) {
    p.curve(p.slotcol(slot));
  } else {
    modulro(p.col(rwd_scratch1), p.slotcol(slot), 360.0f, origin, p.n());
    p.curve(p.col(rwd_scratch1));
  }
}

void second_group(Panels& p, int cmd, bool lc12az, bool lrb) {
  const Wellpara& wp = wellpara;
  // Only command 320 with both calipers draws C1-C2 and Cmin-BS, in subplots 5 and 6 on axis 5.
  if (cmd == 320 && lc12az) {
    slogbox(5, 5, 1, 4, "(C1-C2)");
    p.derived("C1-C2 plot", [&](int k) { return p.c1(k) - p.c2(k); });

    slogbox(6, 5, 1, 4, "Cmin-BS");
    p.derived("Cmin-BS plot", [&](int k) { return logmin(p.c1(k), p.c2(k)) - wp.bitsize; });
  }
  // The |C1-C2| panel depends on lc12az alone, so it is drawn even when lrb is false.
  if (const Place pl = absdiff_place(cmd); pl.isub && lc12az) {
    slogbox(pl.isub, 6, 1, pl.iannot, "|C1-C2|");
    logrefline(wp.cdiff);
    p.derived("DC plot", [&](int k) { return std::fabs(p.c1(k) - p.c2(k)); });
  }
  if (!lrb) return;
  if (const Place pl = devi_place(cmd); pl.isub) {
    slogbox(pl.isub, 11, 1, pl.iannot, "DEVI");
    logreport("DEVI plot", p.n());
    p.curve(p.slotcol(islot_devi));
  }
  if (const Place pl = hazi_place(cmd); pl.isub)
    angle_panel(p, pl, 10, wp.haziorig, islot_hazi, "HAZI", "HAZI plot");
  if (const Place pl = rb_place(cmd); pl.isub)
    angle_panel(p, pl, 12, wp.rborig, islot_rb, "RB", "RB plot");
  // The window is half a turn; with a threshold of 30, lines fall at 30, 0, 150 and 180, each
  // placed with period 180 from the origin.
  if (const Place pl = rbcmax_place(cmd); pl.isub) {
    const float o = wp.rbcmxorig;
    logaxisrange(13, o, o + 180.0f);
    slogbox(pl.isub, 13, 1, pl.iannot, "RBCmax");
    logrefline(wp.rbcmxthr, 180.0f, o);
    logrefline(0.0f, 180.0f, o);
    logrefline(180.0f - wp.rbcmxthr, 180.0f, o);
    logrefline(180.0f, 180.0f, o);
    logreport("RBCmax plot", p.n());
    ussymbol(p.col(rwd_rbcmax), p.depth(), p.n());
  }
}

}  // namespace

void log_dat_plot3(int i1, int i2, bool ldatok, bool lc12az, bool lazcm, bool lrb, int cmd) {
  if (!serves(cmd)) return;
  const Welldat& w = welldat;
  // The rows and columns handed over are checked before any array is indexed.
  const bool colsok = logdatacolumn(islot_depth) && logdatacolumn(islot_c1) &&
                      (!lc12az || (logdatacolumn(islot_c2) && logdatacolumn(islot_p1az))) &&
                      (!lazcm || logdatacolumn(islot_azcmax)) &&
                      (!lrb || (logdatacolumn(islot_rb) && logdatacolumn(islot_devi) &&
                                logdatacolumn(islot_hazi)));
  if (ldatok && (!logrowsok(i1, i2) || !colsok)) {
    lograngeerror(kName, kVers, kDate, i1, i2, w.ndat);
    return;
  }
  // Without valid data nothing is drawn and no frame is shown.
  if (!ldatok) return;
  Panels p(i1, i2);
  // Colour 1 is used for every caliper curve unless both calipers are present.
  int jclr[2] = {1, 1};
  if (lc12az) {
    jclr[0] = wellplot.c1color;
    jclr[1] = wellplot.c2color;
  }
  if (lazcm) {
    azcmax_panel(p, cmd);
    // The cross plot needs both lazcm and command 101.
    if (cmd == 101) crossplot(p);
  }
  caliper_panel(p, cmd, lc12az, jclr);
  if (lc12az && (cmd == 302 || cmd == 303)) cminmax_panel(p);
  if (lc12az && cmd == 301) xsection_panel(p, jclr);
  second_group(p, cmd, lc12az, lrb);
}

}  // namespace torvanik
