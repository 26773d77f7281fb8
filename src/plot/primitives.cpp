// Polylines, polygons and texts: converted to device units through the one
// 501-point buffer and handed to the device.
#include "plot/primitives.h"

#include <cmath>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "plot/device.h"
#include "plot/transforms.h"

namespace torvanik {

Pltbuff1 pltbuff1{};

namespace {

// True when every buffered device point is a number (a point that was not
// finite in the caller's units is NaN after the conversion): a polygon with such a
// point is not sent to the device.
bool all_finite(const float* x, const float* y, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
  return true;
}

// A line is broken where a point is not finite: each run of finite points goes to
// the device as a polyline of its own.
void finite_runs(const float* x, const float* y, int n) {
  int i = 0;
  while (i < n) {
    while (i < n && !(std::isfinite(x[i]) && std::isfinite(y[i]))) ++i;
    const int start = i;
    while (i < n && std::isfinite(x[i]) && std::isfinite(y[i])) ++i;
    if (i > start) deline(x + start, y + start, i - start);
  }
}

enum class Kind { cmline, usline, uspolygon };

void draw(const float* x, const float* y, int n, Kind kind) {
  float* xb = pltbuff1.xdevbuff.data();
  float* yb = pltbuff1.ydevbuff.data();
  int is = 1;
  for (;;) {
    int nbuf = 0;
    buffer2(xb, yb, pltbuffmax, nbuf, x, y, n, is);
    // Drawing goes to the device only while a plot is open.
    if (nbuf >= 1 && iocom.lplotopen) {
      if (kind == Kind::cmline)
        cm2de(xb, yb, xb, yb, nbuf);
      else
        us2de(xb, yb, xb, yb, nbuf);
      if (kind == Kind::uspolygon) {
        if (all_finite(xb, yb, nbuf)) depolygon(xb, yb, nbuf);
      } else {
        finite_runs(xb, yb, nbuf);
      }
    }
    if (is >= n) return;
    if (kind == Kind::uspolygon) {
      warninghead("uspolygon  ", " 3.2", "2019-10-01");
      wline(iocom.outsunit, Line().item("Polygone vertices =").i(n, 6));
      wline(iocom.outsunit, Line().item("Plot buffer size  =").i(pltbuffmax, 6));
      wline(iocom.outsunit, Line().item("==> Decomposing in smaller polygons"));
      warningtail00();
    }
  }
}

void text(float x, float y, std::string_view t, bool user) {
  if (!iocom.lplotopen) return;
  float xd = x;
  float yd = y;
  if (user)
    us2de(&xd, &yd, &xd, &yd, 1);
  else
    cm2de(&xd, &yd, &xd, &yd, 1);
  if (std::isfinite(xd) && std::isfinite(yd)) detext2(xd, yd, t);
}

}  // namespace

void buffer2(float* xbuf, float* ybuf, int nbufmax, int& nbuf, const float* xin,
             const float* yin, int nx, int& is) {
  if (nx < is) {
    errorhead("buffer2    ", " 2.4", "2019-10-02");
    wline(iocom.outsunit, Line().item("is =").i(is, 6).item("> nx =").i(nx, 6));
    wline(iocom.outsunit, Line().item("attempt to read past array"));
    errortail00();
    return;
  }
  int last = is + nbufmax - 1;
  nbuf = nbufmax;
  if (nx < last) {
    last = nx;
    nbuf = nx - is + 1;
  }
  for (int j = 0; j < nbuf; ++j) {
    xbuf[j] = xin[is - 1 + j];
    ybuf[j] = yin[is - 1 + j];
  }
  is = last;
}

void cmline(const float* xcm, const float* ycm, int n) { draw(xcm, ycm, n, Kind::cmline); }
void usline(const float* xu, const float* yu, int n) { draw(xu, yu, n, Kind::usline); }
void uspolygon(const float* xu, const float* yu, int n) { draw(xu, yu, n, Kind::uspolygon); }
void cmtext2(float xcm, float ycm, std::string_view t) { text(xcm, ycm, t, false); }
void ustext2(float xu, float yu, std::string_view t) { text(xu, yu, t, true); }

}  // namespace torvanik
