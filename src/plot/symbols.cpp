// The symbol repertoire: figures built in device units around each converted
// centre, so a symbol keeps its size on the page whatever the subplot's scales.
#include "plot/symbols.h"

#include <cmath>
#include <limits>

#include "console/iocom.h"
#include "numeric/angles.h"
#include "plot/device.h"
#include "plot/plt2blk.h"
#include "plot/primitives.h"
#include "plot/transforms.h"

namespace torvanik {

namespace {

constexpr int maxfig = 20;

// One figure: a main shape (polygon or line) and up to four two-point marks.
struct Figure {
  float dx[maxfig];
  float dy[maxfig];
  int npts = 0;
  bool fillable = false;  // k-gons, circles and the square: filled when the type is negative
  float mx[5][2];         // further two-point lines, drawn after the main shape
  float my[5][2];
  int nmarks = 0;
};

void add_mark(Figure& f, float x1, float y1, float x2, float y2) {
  f.mx[f.nmarks][0] = x1;
  f.mx[f.nmarks][1] = x2;
  f.my[f.nmarks][0] = y1;
  f.my[f.nmarks][1] = y2;
  ++f.nmarks;
}

void circle_fig(Figure& f, float r) {
  const float step = rad(18.947369f);
  for (int j = 1; j <= 20; ++j) {
    const float t = step * static_cast<float>(j - 1);
    f.dx[j - 1] = r * std::cos(t);
    f.dy[j - 1] = r * std::sin(t);
  }
  f.npts = 20;
  f.fillable = true;
}

void build(Figure& f, int k, float r) {
  if (k >= 3 && k <= 9) {
    const float step = rad(360.0f / static_cast<float>(k));
    const float t0 = rad(90.0f);
    for (int j = 1; j <= k + 1; ++j) {
      const float t = step * static_cast<float>(j - 1) + t0;
      f.dx[j - 1] = r * std::cos(t);
      f.dy[j - 1] = r * std::sin(t);
    }
    f.npts = k + 1;
    f.fillable = true;
    return;
  }
  const float c = 0.8660254f * r;
  const float h = 0.5f * r;
  switch (k) {
    case 10: add_mark(f, 0.0f, 0.0f, 0.0f, 0.0f); return;
    case 11: add_mark(f, -r, 0.0f, r, 0.0f); return;
    case 12: add_mark(f, 0.0f, -r, 0.0f, r); return;
    case 13:
      add_mark(f, -r, 0.0f, r, 0.0f);
      add_mark(f, 0.0f, -r, 0.0f, r);
      return;
    case 14: {
      const float a = 0.70710677f * r;
      add_mark(f, a, a, -a, -a);
      add_mark(f, -a, a, a, -a);
      return;
    }
    case 15:
      add_mark(f, c, h, -c, -h);
      add_mark(f, 0.0f, r, 0.0f, -r);
      add_mark(f, -c, h, c, -h);
      return;
    case 16:
      add_mark(f, 0.0f, 0.0f, c, -h);
      add_mark(f, 0.0f, 0.0f, 0.0f, r);
      add_mark(f, 0.0f, 0.0f, -c, -h);
      return;
    case 17: {
      const float c54 = r * std::cos(rad(54.0f));
      const float s54 = r * std::sin(rad(54.0f));
      const float c18 = r * std::cos(rad(18.0f));
      const float s18 = r * std::sin(rad(18.0f));
      add_mark(f, 0.0f, 0.0f, c54, -s54);
      add_mark(f, 0.0f, 0.0f, c18, s18);
      add_mark(f, 0.0f, 0.0f, 0.0f, r);
      add_mark(f, 0.0f, 0.0f, -c18, s18);
      add_mark(f, 0.0f, 0.0f, -c54, -s54);
      return;
    }
    case 20:
      circle_fig(f, r);
      add_mark(f, 0.0f, 0.0f, 0.0f, 0.0f);
      return;
    case 21:
      circle_fig(f, r);
      add_mark(f, -r, 0.0f, r, 0.0f);
      return;
    case 22:
      circle_fig(f, r);
      add_mark(f, 0.0f, -r, 0.0f, r);
      return;
    case 23:
      circle_fig(f, r);
      add_mark(f, 0.0f, -r, 0.0f, r);
      add_mark(f, -r, 0.0f, r, 0.0f);
      return;
    case 40: {
      const float a = r / 1.4142135f;
      const float sx[5] = {a, -a, -a, a, a};
      const float sy[5] = {a, a, -a, -a, a};
      for (int j = 0; j < 5; ++j) {
        f.dx[j] = sx[j];
        f.dy[j] = sy[j];
      }
      f.npts = 5;
      f.fillable = true;
      return;
    }
    default: circle_fig(f, r); return;
  }
}

// A device point of the figure, kept inside the device range.
float place(float c, float d) {
  const float v = c + d;
  if (v > devmax) return devmax;
  if (v < -devmax) return -devmax;
  return v;
}

}  // namespace

void ussymbol(const float* xu, const float* yu, int n) {
  if (n < 1 || !iocom.lplotopen) return;
  const int t = plt2blk.symboltype;
  // The most negative integer has no positive counterpart: it is a filled circle
  // like every other type beyond the repertoire.
  const int k = t >= 0 ? t : (t == std::numeric_limits<int>::min() ? 0 : -t);
  float d = 0.0f;
  lengthcm2de(d, plt2blk.symbolsize);
  const float r = 0.5f * d;
  if (!std::isfinite(r)) return;  // nothing finite could be drawn
  Figure f;
  build(f, k, r);
  const bool filled = t < 0;
  float* xb = pltbuff1.xdevbuff.data();
  float* yb = pltbuff1.ydevbuff.data();
  for (int i = 0; i < n; ++i) {
    float xc = xu[i];
    float yc = yu[i];
    us2de(&xc, &yc, &xc, &yc, 1);
    if (!std::isfinite(xc) || !std::isfinite(yc)) continue;  // no symbol for a non-finite point
    if (f.npts > 0) {
      for (int j = 0; j < f.npts; ++j) {
        xb[j] = place(xc, f.dx[j]);
        yb[j] = place(yc, f.dy[j]);
      }
      if (f.fillable && filled)
        depolygon(xb, yb, f.npts);
      else
        deline(xb, yb, f.npts);
    }
    for (int m = 0; m < f.nmarks; ++m) {
      xb[0] = place(xc, f.mx[m][0]);
      xb[1] = place(xc, f.mx[m][1]);
      yb[0] = place(yc, f.my[m][0]);
      yb[1] = place(yc, f.my[m][1]);
      deline(xb, yb, 2);
    }
  }
}

}  // namespace torvanik
