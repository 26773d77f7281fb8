// The counts of a histogram drawn into the current subplot: outlines, one polygon,
// one rectangle per bin or per counted value, as an X-Y histogram or a rose diagram.
#include <cmath>

#include "console/fmtio.h"
#include "console/frames.h"
#include "histogram/blkhst8.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "plot/primitives.h"

namespace torvanik {

using namespace hst;

namespace {

constexpr Ident kVal{"hstvalplt", " 5.0", "06-10-2009"};

// Starts a curve of n points in the curve buffer.
void startcurve(int n) {
  scptnp(n, 1);
  ptblock.ipt = 1;
}

// Stores the next point (x, y) of the curve.
void point(float x, float y) {
  cc2dbuff.xp[ptblock.ipt] = x;
  cc2dbuff.yp[ptblock.ipt] = y;
  ++ptblock.ipt;
}

// Draws the first n points of the curve buffer; for a rose every point (angle in
// degrees, radius) is mapped first.
void draw(int type, int n, bool polygon) {
  float* xp = cc2dbuff.xp.data();
  float* yp = cc2dbuff.yp.data();
  if (type >= 2 && type <= 9) {
    for (int i = 1; i <= ptblock.np; ++i) {
      float u = 0.0f, v = 0.0f;
      rosepoint(type, cc2dbuff.xp[i], cc2dbuff.yp[i], u, v);
      cc2dbuff.xp[i] = u;
      cc2dbuff.yp[i] = v;
    }
    if (roseexchanged(type)) {
      float* t = xp;
      xp = yp;
      yp = t;
    }
  }
  if (polygon) {
    uspolygon(xp, yp, n);
  } else {
    usline(xp, yp, n);
  }
}

// One closed rectangle over [x1, x2] x [lo, hi], filled.
void rectangle(int type, float x1, float x2, float lo, float hi) {
  ptblock.ipt = 1;
  point(x1, lo);
  point(x1, hi);
  point(x2, hi);
  point(x2, lo);
  point(x1, lo);
  draw(type, ptblock.np, true);
}

}  // namespace

void hstvalplt(int& nb) {
  if (nbcheck(nb, kVal, NbOrder::number_count_capacity, NbReact::reset) == NbResult::stop) return;
  Blkhst8& h = blkhst8;
  int ix = 0, n = 0;
  if (!axisof(nb, ix, n)) return;
  if (h.ipltypehst0[nb] < 1 || h.ipltypehst0[nb] > 9) {
    warnhead(kVal);
    put(Line().item("Plot type =").i(h.ipltypehst0[nb], 3));
    put(Line().item("is outside [").i(1, 3).item(",").i(9, 3).item("]"));
    int scratch = 0;
    shstplotype(scratch, nb, 5);
    put(Line().item("==> RESET plot type =").i(h.ipltypehst0[nb], 3));
    warningtail00();
  }
  const int st = h.iplstylehst0[nb];
  if (!validstyle(st)) {
    warnhead(kVal);
    put(Line().item("Plot style =").i(st, 3));
    put(Line()
            .item("is outside [")
            .i(0, 3)
            .item(",")
            .i(1, 3)
            .item("]U[")
            .i(10, 3)
            .item(",")
            .i(12, 3)
            .item("]"));
    int scratch = 0;
    shstplotstyle(scratch, nb, 5);
    put(Line().item("==> RESET plot style =").i(h.iplstylehst0[nb], 3));
    warningtail00();
  }
  const int type = h.ipltypehst0[nb];
  const int style = h.iplstylehst0[nb];
  const bool filled = style >= 10;
  int saved = 0;
  if (filled) {
    sfillcolor(saved, 3);
    sfillcolor(h.iplflcolhst0[nb], 1);
  }
  auto b = [&](int j) { return h.xbndhst0(j, ix); };
  auto c = [&](int i) { return static_cast<float>(h.nycthst0(i, nb)); };
  switch (style) {
    case 0:
    case 10:
      startcurve(2 * n + 3);
      point(b(1), 0.0f);
      for (int i = 1; i <= n; ++i) {
        point(b(i), c(i));
        point(b(i + 1), c(i));
      }
      point(b(n + 1), 0.0f);
      point(b(1), 0.0f);
      draw(type, style == 10 ? ptblock.np : ptblock.np - 1, style == 10);
      break;
    case 1:
      startcurve(3 * n + 1);
      for (int i = 1; i <= n; ++i) {
        point(b(i), 0.0f);
        point(b(i), c(i));
        point(b(i + 1), c(i));
      }
      point(b(n + 1), 0.0f);
      draw(type, ptblock.np, false);
      break;
    case 11:
      startcurve(5);
      for (int i = 1; i <= n; ++i) rectangle(type, b(i), b(i + 1), 0.0f, c(i));
      break;
    default:  // 12
      startcurve(5);
      for (int i = 1; i <= n; ++i) {
        const int count = h.nycthst0(i, nb);
        for (int k = 1; k <= count; ++k)
          rectangle(type, b(i), b(i + 1), static_cast<float>(k - 1), static_cast<float>(k));
      }
      break;
  }
  if (filled) sfillcolor(saved, 1);
}

}  // namespace torvanik
