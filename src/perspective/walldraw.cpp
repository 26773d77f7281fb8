// The PLOT step of the perspective wall plot: depth window, page frame, then one
// caliper of the well drawn as a wall in three dimensions (inner and outer curves,
// vectors, out points and saturation marks, drilled-hole circles, azimuth and depth
// ticks), every point through the current projection.
#include <optional>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "numeric/angles.h"
#include "numeric/saturate.h"
#include "perspective/projection.h"
#include "perspective/wallplot.h"
#include "plot/attributes.h"
#include "plot/primitives.h"
#include "plot/symbols.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/welldriver.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

// Work columns of the wall drawing.
enum : int {
  iwd_halfturn = 1,  // half-turn index of the wall azimuth (window rows)
  iwd_satmark = 2,   // saturation mark (window rows, when marks are asked for)
  rwd_angle = 9,     // plot angle, degrees then radians (window rows)
  rwd_radius = 10,   // radius of the curve being drawn (rows of a run)
  rwd_z = 11,        // Z (window rows)
  rwd_x = 12,        // X, Y of the curve being drawn (rows of a run)
  rwd_y = 13,
  rwd_xp = 14,       // projected x, y of the curve being drawn (rows of a run)
  rwd_yp = 15,
  // The drilled-hole half circle, rows 1 to 90, written after the curves.
  rwd_holex = 9,
  rwd_holey = 10,
  rwd_holez = 11,
  rwd_holexp = 12,
  rwd_holeyp = 13,
};
constexpr int kHolePoints = 90;
constexpr int kMaxDepthTicks = 10000;

// Per point of a run or circle: whether the projection can draw it; and the mark
// codes of a run's drawable points (fixed capacity, as the work columns).
bool drawable[nwdrows];
int markcode[nwdrows];

const char* const kSatsymb[3] = {"no         ", "saturated  ", "unsaturated"};

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

// The data column of the variable in slot `slot` of welldat.
float* slotcolumn(int slot) {
  Welldat& w = welldat;
  return w.rwd1.col(w.jcol[w.islot[slot]]);
}

// The polylines of the stretches of drawable points of x, y (n points).
void drawstretches(const float* x, const float* y, const bool* ok, int n) {
  int i = 0;
  while (i < n) {
    if (!ok[i]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && ok[j + 1]) ++j;
    usline(x + i, y + i, j - i + 1);
    i = j + 1;
  }
}

// A two-point element (vector, tick): out/inner end first.
struct Pair {
  float x[2], y[2], z[2], xp[2], yp[2];
  bool ok[2];
  // Points at radii r1, r2 (plot units) on the angle t (radians), both at Z = zz.
  void place(float r1, float r2, float t, float zz) {
    const float r[2] = {r1, r2}, a[2] = {t, t};
    rt2xy(x, y, r, a, 2);
    y[0] = -y[0];
    y[1] = -y[1];
    z[0] = zz;
    z[1] = zz;
    projxyzn(xp, yp, x, y, z, 2, ok);
  }
  bool both() const { return ok[0] && ok[1]; }
};

float zof(float depth) {
  const Wallplotpar& p = wallplotpar;
  return -(depth - p.ztopplot) * p.zscale;
}

// The value with ndec decimals in at most 7 characters.
std::string realpart(float v, int ndec) { return realtext(v, ndec, 7); }

// Page frame: run information, data information and the five caption lines.
void pageframe(int icmd, int i1, int i2) {
  const Wallplotpar& p = wallplotpar;
  const Wellpara& wp = wellpara;
  int savjust = 0;
  stextalign(savjust, 3);
  float angle = 0.0f;
  stextangle(angle, 1);
  scmndinfo(icmd);
  wellframeinfo();
  int just = -3;
  stextalign(just, 1);
  const std::string lines[5] = {
      depthcaption(i1, i2, welldepthstep(), 7),
      "BS = " + realpart(wp.bitsize, 3) + " C1Sat = " + realpart(wp.c1sat, 3) +
          " C2Sat = " + realpart(wp.c2sat, 3),
      "Origin depth = " + realpart(p.ztopplot, 2) + " Azimuth Shift = " + realpart(p.azshift, 1),
      "Symbols on " + std::string(trimmed(kSatsymb[p.icsat >= 0 && p.icsat <= 2 ? p.icsat : 0])) +
          " calipers",
      "Bit size hole increment = " + integtext(p.nholeinc, 7),
  };
  const Wellframepos pos = wellframepos();
  for (int k = 0; k < 5; ++k) cmplotcharinfo2(padcut(lines[k], 50), k + 1, pos.xcap, pos.y, 0);
  stextalign(savjust, 1);
}

// Line colour, fill colour, symbol type and size saved, then set for the caliper's
// curves and marks; put back by restore().
struct CurveAttributes {
  int linecol = 0, fillcol = 0, symtype = 0;
  float symsize = 0.0f;
  explicit CurveAttributes(int colour) {
    slinecolor(linecol, 3);
    sfillcolor(fillcol, 3);
    ssymboltype(symtype, 3);
    ssymbolsize(symsize, 3);
    int c = colour;
    slinecolor(c, 1);
    c = colour;
    sfillcolor(c, 1);
    int t = wallplotpar.marktype;
    ssymboltype(t, 1);
    float s = wallplotpar.marksize;
    ssymbolsize(s, 1);
  }
  void restore() {
    slinecolor(linecol, 1);
    sfillcolor(fillcol, 1);
    ssymboltype(symtype, 1);
    ssymbolsize(symsize, 1);
  }
};

void tablehead() {
  out(std::string(43, '-'));
  wline(iocom.outsunit, Line()
                            .raw(" |").raw(fmt_a("index", 5)).raw("|").raw(fmt_a("index", 5))
                            .raw("|").raw(fmt_a("depth", 8)).raw("|").raw(fmt_a("depth", 8))
                            .raw("|").raw(fmt_a("loop", 12)).raw("|"));
  wline(iocom.outsunit, Line()
                            .raw(" |").raw(fmt_a("initl", 5)).raw("|").raw(fmt_a("final", 5))
                            .raw("|").raw(fmt_a("initl", 8)).raw("|").raw(fmt_a("final", 8))
                            .raw("|").raw(fmt_a("type", 12)).raw("|"));
  out(std::string(43, '-'));
}

// One curve of the rows s..f: radius per row, X, Y, Z projected and drawn.
void curve(int s, int f, bool outer, int ici, float hr) {
  Welldat& w = welldat;
  const int n = f - s + 1;
  const float* ci = slotcolumn(islot_c1 + ici - 1);
  float* r = w.rwd1.col(rwd_radius);
  for (int i = s; i <= f; ++i) r[i - 1] = outer ? ci[i - 1] - hr : hr;
  float* x = w.rwd1.col(rwd_x) + (s - 1);
  float* y = w.rwd1.col(rwd_y) + (s - 1);
  float* xp = w.rwd1.col(rwd_xp) + (s - 1);
  float* yp = w.rwd1.col(rwd_yp) + (s - 1);
  rt2xy(x, y, r + (s - 1), w.rwd1.col(rwd_angle) + (s - 1), n);
  for (int k = 0; k < n; ++k) y[k] = -y[k];
  projxyzn(xp, yp, x, y, w.rwd1.col(rwd_z) + (s - 1), n, drawable);
  drawstretches(xp, yp, drawable, n);
  const int icsat = wallplotpar.icsat;
  if (!outer || (icsat != 1 && icsat != 2)) return;
  // The marks of the run: drawable points whose mark is the key.
  const int key = icsat == 1 ? 1 : 0;
  const int* mark = w.iwd1.col(iwd_satmark) + (s - 1);
  for (int k = 0; k < n; ++k) markcode[k] = drawable[k] ? mark[k] : -1;
  int nout = 0;
  extractxy(xp, yp, nout, xp, yp, markcode, n, key);
  if (nout > 0) ussymbol(xp, yp, nout);
}

void curves(int i1, int i2, int ici, float hr, int colour) {
  const Wallplotpar& p = wallplotpar;
  const Welldat& w = welldat;
  CurveAttributes saved(colour);
  tablehead();
  const int* half = w.iwd1.col(iwd_halfturn);
  const float* depth = slotcolumn(islot_depth);
  // One run per half turn of the placed rows.
  const auto turns = [&](int i, int s) { return half[i - 1] != half[s - 1]; };
  wellplacedruns(i1, i2, turns, [&](int s, int f) {
    if (iocom.lwito[2]) {
      wline(iocom.outsunit, Line()
                                .raw(" |").raw(fmt_i(s, 5)).raw("|").raw(fmt_i(f, 5)).raw("|")
                                .raw(fmt_f(depth[s - 1], 8, 1)).raw("|")
                                .raw(fmt_f(depth[f - 1], 8, 1)).raw("|")
                                .raw(f == s ? "single point" : "regular     ").raw("|"));
    }
    if (p.lcurvein) curve(s, f, false, ici, hr);
    if (p.lcurveout) curve(s, f, true, ici, hr);
  });
  out(std::string(43, '-'));
  saved.restore();
}

void vectors(int i1, int i2, int ici, float hr, int colour) {
  const Wallplotpar& p = wallplotpar;
  const Welldat& w = welldat;
  CurveAttributes saved(colour);
  const float* ci = slotcolumn(islot_c1 + ici - 1);
  const float* t = w.rwd1.col(rwd_angle);
  const float* z = w.rwd1.col(rwd_z);
  const int* mark = w.iwd1.col(iwd_satmark);
  for (int i = i1; i <= i2; ++i) {
    Pair v;
    v.place(ci[i - 1] - hr, hr, t[i - 1], z[i - 1]);
    if (p.lvectors) {
      if (v.both()) usline(v.xp, v.yp, 2);
    } else if (v.ok[0]) {
      v.xp[1] = v.xp[0];
      v.yp[1] = v.yp[0];
      usline(v.xp, v.yp, 2);
    }
    const bool marked = (p.icsat == 1 && mark[i - 1] == 1) || (p.icsat == 2 && mark[i - 1] == 0);
    if (marked && v.ok[0]) ussymbol(v.xp, v.yp, 1);
  }
  saved.restore();
}

void drilledholes(int i1, int i2, float hr) {
  const Wallplotpar& p = wallplotpar;
  Welldat& w = welldat;
  float t1 = 0.0f, t2 = 0.0f;
  deg2rad1(t1, p.azshift);
  deg2rad1(t2, p.azshift + 180.0f);
  float* x = w.rwd1.col(rwd_holex);
  float* y = w.rwd1.col(rwd_holey);
  float* z = w.rwd1.col(rwd_holez);
  float* xp = w.rwd1.col(rwd_holexp);
  float* yp = w.rwd1.col(rwd_holeyp);
  arcirclerad(x, y, kHolePoints, 0.0f, 0.0f, hr, t1, t2);
  for (int k = 0; k < kHolePoints; ++k) y[k] = -y[k];
  const float* depth = slotcolumn(islot_depth);
  const int step = p.nholeinc >= 1 ? p.nholeinc : 1;
  for (int i = i1; i <= i2; i += step) {
    const float zz = zof(depth[i - 1]);
    for (int k = 0; k < kHolePoints; ++k) z[k] = zz;
    projxyzn(xp, yp, x, y, z, kHolePoints, drawable);
    drawstretches(xp, yp, drawable, kHolePoints);
    if (i > i2 - step) break;  // the next row would pass i2 (and never overflow)
  }
}

void depthticks(float hr) {
  const Wallplotpar& p = wallplotpar;
  const Wellpara& wp = wellpara;
  const float r1 = (1.0f + p.dtickgap) * hr;
  const float r2 = (1.0f + p.dtickgap + p.dticklen) * hr;
  for (int side = 1; side <= 2; ++side) {
    float t = 0.0f;
    deg2rad1(t, 180.0f * static_cast<float>(side - 1) + p.azshift);
    float d = wp.ztop;
    for (int k = 1;; ++k) {
      Pair v;
      v.place(r1, r2, t, zof(d));
      if (v.both()) usline(v.xp, v.yp, 2);
      int just = side == 1 ? -5 : -7;
      stextalign(just, 1);
      if (v.ok[1]) {
        const float xl = side == 1 ? v.xp[1] + p.dlaboffset : v.xp[1] - p.dlaboffset;
        ustext2(xl, v.yp[1], integtext(isat(d), 50));
      }
      d = d + p.depthinc;
      if (!(d <= wp.zbot)) break;
      if (k == kMaxDepthTicks) {
        if (side == 1) {
          warninghead(wallplot_name, wallplot_vers, wallplot_date);
          out("TOO MANY DEPTH TICKS");
          out("==> ONLY THE FIRST 10000 DRAWN");
          warningtail00();
        }
        break;
      }
    }
  }
}

void azimuthticks(float hr) {
  const Wallplotpar& p = wallplotpar;
  const Wellpara& wp = wellpara;
  const int m = isat(0.1f + (p.azlast - p.azfirst) / p.azstep) + 1;
  for (int level = 1; level <= 2; ++level) {
    const bool top = level == 1;
    const float zz = zof(top ? wp.ztop : wp.zbot);
    const float r1 = top ? (1.0f - p.atickgap) * hr : (1.0f + p.atickgap) * hr;
    const float r2 = top ? (1.0f - p.atickgap - p.aticklen) * hr
                         : (1.0f + p.atickgap + p.aticklen) * hr;
    for (int k = 1; k <= m; ++k) {
      float t = 0.0f;
      deg2rad1(t, p.azstep * static_cast<float>(k - 1) + p.azfirst + p.azshift);
      Pair v;
      v.place(r1, r2, t, zz);
      if (v.both()) usline(v.xp, v.yp, 2);
    }
  }
}

}  // namespace

void wallplotdraw(int icmd) {
  const Wallplotpar& p = wallplotpar;
  Welldat& w = welldat;
  const Wellpara& wp = wellpara;

  // 1. Depth window.
  const float* depth = slotcolumn(islot_depth);
  int i1 = 1, i2 = 1;
  if (!welldepthwindow(wallplot_name, wallplot_vers, wallplot_date, "=> SKIPPING PLOT", i1, i2)) {
    return;
  }
  // The wall counts no row: it begins and ends at its rows of known Depth, from which its
  // drilled-hole circles are stepped.
  while (i1 < i2 && !wellrowdepth(i1)) ++i1;
  while (i2 > i1 && !wellrowdepth(i2)) --i2;

  // 2. Page frame.
  pageframe(icmd, i1, i2);

  const int ici = p.icaliper == 2 ? 2 : 1;
  const int colour = ici == 2 ? wellplot.c2color : wellplot.c1color;
  const float hr = wp.bitsize / 2.0f;

  // 3. Wall geometry.
  const bool anywall = p.lcurvein || p.lcurveout || p.lvectors || p.loutpoints;
  if (anywall) {
    const float* p1az = slotcolumn(islot_p1az);
    int* half = w.iwd1.col(iwd_halfturn);
    float* angle = w.rwd1.col(rwd_angle);
    float* z = w.rwd1.col(rwd_z);
    for (int i = i1; i <= i2; ++i) {
      float waz = p1az[i - 1];
      if (ici == 2) waz = waz + 90.0f;
      // An unknown azimuth has no half turn: its row is in no run and drawn nowhere.
      const std::optional<int> ih = wellturnindex(waz, 180.0f);
      half[i - 1] = ih.value_or(0);
      angle[i - 1] = ih ? waz - 180.0f * static_cast<float>(*ih) + p.azshift : kUnknown;
      z[i - 1] = zof(depth[i - 1]);
    }
    deg2rad(angle + (i1 - 1), angle + (i1 - 1), i2 - i1 + 1);
  }

  // 4. Saturation marks.
  if ((p.lcurveout || p.lvectors || p.loutpoints) && (p.icsat == 1 || p.icsat == 2)) {
    const float* ci = slotcolumn(islot_c1 + ici - 1);
    const float sat = wp.csat(ici);
    int* mark = w.iwd1.col(iwd_satmark);
    for (int i = i1; i <= i2; ++i) mark[i - 1] = ci[i - 1] >= sat ? 1 : 0;
  }

  // 5. Curves; 6. vectors and out points; 7. drilled-hole circles.
  if (p.lcurvein || p.lcurveout) curves(i1, i2, ici, hr, colour);
  if (p.lvectors || p.loutpoints) vectors(i1, i2, ici, hr, colour);
  if (p.ldrilled) drilledholes(i1, i2, hr);

  // 8. Frame: depth ticks and labels (switch), azimuth ticks (always).
  int savjust = 0;
  if (p.lframe) {
    stextalign(savjust, 3);
    depthticks(hr);
  }
  azimuthticks(hr);
  if (p.lframe) stextalign(savjust, 1);
}

}  // namespace torvanik
