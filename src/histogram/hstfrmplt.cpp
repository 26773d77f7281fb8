// The frame of a histogram in the current subplot: an annotated X-Y box, or the
// circles (or sectors), radial ticks and labels of a rose diagram.
#include <cmath>

#include "axes/axes.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "histogram/blkhst8.h"
#include "numeric/angles.h"
#include "numeric/saturate.h"
#include "plot/attributes.h"
#include "plot/primitives.h"
#include "plot/transforms.h"

namespace torvanik {

using namespace hst;

namespace {

constexpr Ident kFrame{"hstfrmplt", "    ", "          "};

// Inner rose circles drawn at most (the row capacity of the data set): above that
// only the circle at ymax is drawn.
constexpr int kMaxCircles = 15000;

// step is stored as the histogram's y tick interval and perlabel as its ticks per label; nsub only
// goes to the axis box drawing.
struct YTicks {
  int step, perlabel, nsub;
};

// The y tick table: the first row whose bound R does not exceed.
YTicks yticks(int r) {
  // Rows are in rising bound order, so the first row that fits is the tightest one; for example a
  // range of 37 falls in the 50 row and gives a step of 5 with a label every 2 ticks.
  static constexpr struct {
    int bound;
    YTicks t;
  } kRows[] = {{5, {1, 1, 1}},          {10, {1, 2, 1}},         {25, {5, 1, 5}},
               {50, {5, 2, 5}},         {100, {10, 2, 2}},       {250, {50, 1, 5}},
               {500, {50, 2, 5}},       {1000, {100, 2, 2}},     {2500, {500, 1, 5}},
               {5000, {500, 2, 5}},     {10000, {1000, 2, 2}},   {25000, {5000, 1, 5}},
               {50000, {5000, 2, 5}},   {100000, {10000, 2, 2}}, {250000, {50000, 1, 5}},
               {500000, {50000, 2, 5}}};
  // A range of 5 or less, including zero or a negative value, takes the first row.
  for (const auto& row : kRows)
    if (r <= row.bound) return row.t;
  // Ranges above 500000 all share this row.
  return {100000, 2, 2};
}

float* xp() { return cc2dbuff.xp.data(); }
float* yp() { return cc2dbuff.yp.data(); }

// The curve buffer drawn as a polyline, with the coordinates exchanged where the rose
// type asks for it.
void drawbuffer(int n, bool exchanged) {
  // With the arrays passed in swapped order, buffer y becomes page x, which is how the exchanging
  // rose types are drawn.
  if (exchanged) {
    usline(yp(), xp(), n);
  } else {
    usline(xp(), yp(), n);
  }
}

// One circle, or one sector closed through the centre, of radius r.
void roseline(int type, float r, float xmin, float xmax) {
  int np = ptblock.np;
  // A span of about 360 degrees gives a full circle; the 359.9 limit leaves room for a span that
  // falls just short of 360 in float.
  if (std::fabs(xmax - xmin) >= 359.9f) {
    circle(xp(), yp(), np, 0.0f, 0.0f, r);
    usline(xp(), yp(), np);
    return;
  }
  const float t1 = rad(roseangle(type, xmin));
  const float t2 = rad(roseangle(type, xmax));
  // The arc fills the first np - 2 points; the centre and a repeat of the first arc point are then
  // added. With np = 90 there are 88 arc points, point 89 is the centre and point 90 is the arc
  // start, so the sector is closed.
  arcirclerad(xp(), yp(), np - 2, 0.0f, 0.0f, r, t1, t2);
  cc2dbuff.xp[np - 1] = 0.0f;
  cc2dbuff.yp[np - 1] = 0.0f;
  cc2dbuff.xp[np] = cc2dbuff.xp[1];
  cc2dbuff.yp[np] = cc2dbuff.yp[1];
  drawbuffer(np, roseexchanged(type));
}

// One radial tick at the bound x, from 1.02 ymax out to f ymax.
void radialtick(int type, float x, float ymax, float f) {
  // The direction comes from rosepoint at radius 1 and is then scaled. The tick is drawn with
  // ptblock.np points, so the caller must have set the count to 2 first.
  float c = 0.0f, d = 0.0f;
  rosepoint(type, x, 1.0f, c, d);
  cc2dbuff.xp[2] = f * ymax * c;
  cc2dbuff.yp[2] = f * ymax * d;
  cc2dbuff.xp[1] = 1.02f * ymax * c;
  cc2dbuff.yp[1] = 1.02f * ymax * d;
  drawbuffer(ptblock.np, roseexchanged(type));
}

// The three passes each set the curve point count first: 90 for circles, 2 for radial ticks and 8
// for the label phase.
void rose(int nb, int type, int ix, int nbin, float ymax) {
  const Blkhst8& h = blkhst8;
  const float xmin = h.xbndhst0(1, ix);
  const float xmax = h.xbndhst0(nbin + 1, ix);
  int np = 90;
  scptnp(np, 1);
  const int s = h.nytichst0[nb];
  const int n = isat(ymax + 1e-4f) - 1;
  // A tick interval of zero or less draws no inner circle. More than kMaxCircles inner circles
  // also leaves only the outer circle at ymax.
  const int k = s > 0 ? n / s : 0;
  if (k <= kMaxCircles) {
    for (int j = 1; j <= k; ++j)
      roseline(type, static_cast<float>(j) * static_cast<float>(s), xmin, xmax);
  }
  roseline(type, ymax, xmin, xmax);

  np = 2;
  scptnp(np, 1);
  // bins per major tick: below 1 counts as 1; above the bin count it changes nothing
  const int q = h.nxtichst0[ix] < 1 ? 1 : (h.nxtichst0[ix] > nbin ? nbin : h.nxtichst0[ix]);
  const int nmajor = (nbin + q - 1) / q;
  for (int m = 0; m < nmajor; ++m) {
    const int j = 1 + m * q;
    radialtick(type, h.xbndhst0(j, ix), ymax, 1.08f);
    for (int jj = j + 1; jj <= j + q - 1 && jj < nbin + 1; ++jj)
      radialtick(type, h.xbndhst0(jj, ix), ymax, 1.05f);
  }
  radialtick(type, h.xbndhst0(nbin + 1, ix), ymax, 1.08f);

  np = 8;
  scptnp(np, 1);
  // Labels 1 to 4 sit at 1.1 ymax on the four axis directions, in buffer coordinates; the rose
  // exchange is not applied to them.
  const float p = 1.1f * ymax;
  const float pos14[4][2] = {{p, 0.0f}, {0.0f, p}, {-p, 0.0f}, {0.0f, -p}};
  for (int i = 1; i <= 4; ++i) {
    cc2dbuff.xp[i] = pos14[i - 1][0];
    cc2dbuff.yp[i] = pos14[i - 1][1];
  }
  static constexpr int kJust[4] = {-5, -2, -7, -10};
  for (int i = 1; i <= 4; ++i) {
    if (h.onlabelhst0(i, nb) == 0) continue;
    int just = kJust[i - 1];
    stextalign(just, 1);
    ustext2(cc2dbuff.xp[i], cc2dbuff.yp[i], h.labelhst0(i, nb).sv());
  }
  const float a = 0.5f * ymax;
  const float pos58[4][2] = {{a, -ymax}, {a, ymax}, {-a, ymax}, {-a, -ymax}};
  for (int i = 1; i <= 4; ++i) {
    cc2dbuff.xp[i] = pos58[i - 1][0];
    cc2dbuff.yp[i] = pos58[i - 1][1];
  }
  // The alignment is set before the on/off test. So label 6 keeps label 5's alignment and label 8
  // keeps label 7's, even when 5 or 7 is off.
  for (int i = 1; i <= 4; ++i) {
    if (i == 1 || i == 3) {
      int just = i == 1 ? -5 : -7;
      stextalign(just, 1);
    }
    const int lab = i + 4;
    if (h.onlabelhst0(lab, nb) == 0) continue;
    // Corner labels are cut to their first 10 characters.
    ustext2(cc2dbuff.xp[i], cc2dbuff.yp[i], h.labelhst0(lab, nb).sv().substr(0, 10));
  }
}

void xybox(int nb, int ix, int nbin, float ymin, float ymax, int nsub) {
  const Blkhst8& h = blkhst8;
  const float xmin = h.xbndhst0(1, ix);
  const float xmax = h.xbndhst0(nbin + 1, ix);
  // The major x tick spacing is the first bin's width times the bins per tick.
  const float xstep =
      (h.xbndhst0(2, ix) - h.xbndhst0(1, ix)) * static_cast<float>(h.nxtichst0[ix]);
  float height = 0.0f;
  // Mode 3 reads the current setting and mode 1 sets it, as the save and restore in hstfrmplt
  // show.
  stextsize(height, 3);
  usbax6(xmin, xmax, ymin, ymax, xmin, xmax, xstep, h.labelhst0(5, nb).sv(), 1, height,
         h.nxtichst0[ix], h.nxlabhst0[ix], ymin, ymax, static_cast<float>(h.nytichst0[nb]),
         h.labelhst0(8, nb).sv(), 0, height, nsub, h.nylabhst0[nb], 0, 0, 1, 1, 1);
  float xu = 0.5f * (xmin + xmax);
  float yu = ymax;
  float xcm = 0.0f, ycm = 0.0f;
  us2cm(&xcm, &ycm, &xu, &yu, 1);
  // Label 6, the count label that shstlabntot writes, is centred 0.1 cm above the top middle of
  // the box.
  ycm = ycm + 0.1f;
  if (h.onlabelhst0(6, nb) != 0) {
    int just = -2;
    stextalign(just, 1);
    cmtext2(xcm, ycm, h.labelhst0(6, nb).sv());
  }
}

}  // namespace

namespace hst {

// Types 2 and 5 keep x; 3 and 4 mirror it; 6 and 9 turn it by a half turn; 7 and 8 mirror it about
// 90 degrees.
float roseangle(int type, float x) {
  switch (type) {
    case 3:
    case 4: return -x;
    case 6:
    case 9: return x + 180.0f;
    case 7:
    case 8: return 180.0f - x;
    default: return x;
  }
}

bool roseexchanged(int type) { return type == 4 || type == 5 || type == 8 || type == 9; }

// The sign flips give the same point as the angle from roseangle. For type 7 and x = 30, u = -cos
// 30 and v = sin 30, which matches cos 150 and sin 150.
void rosepoint(int type, float x, float r, float& u, float& v) {
  u = r * std::cos(rad(x));
  v = r * std::sin(rad(x));
  if (type >= 6) u = -u;
  if (type == 3 || type == 4 || type == 6 || type == 9) v = -v;
}

}  // namespace hst

void hstfrmplt(int& nb) {
  if (nbcheck(nb, kFrame, NbOrder::number_count_capacity, NbReact::reset) == NbResult::stop) return;
  Blkhst8& h = blkhst8;
  float ymin = 0.0f, ymax = 0.0f;
  yrange(nb, ymin, ymax);
  // The tick choice is stored before the axis check, so it is kept even when nothing is drawn.
  const YTicks t = yticks(isat(ymax - ymin + 1e-4f));
  h.nytichst0[nb] = t.step;
  h.nylabhst0[nb] = t.perlabel;
  int ix = 0, nbin = 0;
  if (!axisof(nb, ix, nbin)) return;

  // The text angle and alignment are saved here and restored at the end. Every plot type,
  // including the rejected ones, leaves them as they were found.
  float angle = 0.0f;
  int just = 0;
  stextangle(angle, 3);
  stextalign(just, 3);
  float zero = 0.0f;
  stextangle(zero, 1);
  const int type = h.ipltypehst0[nb];
  if (type == 1) {
    xybox(nb, ix, nbin, ymin, ymax, t.nsub);
  } else if (type >= 2 && type <= 9) {
    rose(nb, type, ix, nbin, ymax);
  } else {
    warnhead(kFrame);
    put(Line().item("plot type =").i(type, 3));
    put(Line().item("is outside [").i(1, 3).item(",").i(9, 3).item("]"));
    put("==> NO ACTION");
    warningtail00();
  }
  stextangle(angle, 1);
  stextalign(just, 1);
}

}  // namespace torvanik
