// Drawing of one annotated linear axis in page centimetres: axis line, ticks and
// sub-ticks, tick labels and title, all on the side given by the outward angle.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "axes/axes.h"
#include "axes/axes_text.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "numeric/angles.h"
#include "numeric/folding.h"
#include "numeric/saturate.h"
#include "plot/attributes.h"
#include "plot/primitives.h"

namespace torvanik {

namespace {

using namespace axestext;

constexpr std::string_view kName{"cmaxis11   "};
constexpr std::string_view kVers{" 1.1"};
constexpr std::string_view kDate{"2012-05-09"};
constexpr int kMaxChar = 20;  // longest tick label
constexpr int kMaxTicIntervals = 10000;  // more tick intervals on one axis: no ticks

float fold(float v, float period) {
  float r = 0.0f;
  moducr(&r, &v, period, 1);
  return r;
}

void segment(float x1, float y1, float x2, float y2) {
  const float x[2] = {x1, x2};
  const float y[2] = {y1, y2};
  cmline(x, y, 2);
}

// Angle of the text along the axis and its justification: texts read left to right
// or bottom to top and sit on the outward side of their anchor.
void alongaxis(float axang, float outward, float& tang, int& ijust) {
  tang = fold(axang, 360.0f);
  if (tang > -90.0f && tang <= 90.0f) {
    ijust = outward >= 0.0f ? -2 : -10;
  } else {
    tang = fold(tang, 180.0f);
    ijust = outward >= 0.0f ? -10 : -2;
  }
}

// Number of characters of |v| as a tick label would write it.
int labelchars(float v, int ndig) {
  std::string t(kMaxChar, ' ');
  int n = 0;
  if (ndig == 0) {
    intg2char(t, n, kMaxChar, isat(std::fabs(v)));
  } else {
    real2charf1(t, n, ndig, kMaxChar, std::fabs(v));
  }
  return n;
}

void warnvalues(float wau1, float wau2, float waud) {
  put(Line().item("initial value      =").f(wau1, 9, 3));
  put(Line().item("final   value      =").f(wau2, 9, 3));
  put(Line().item("increment          =").f(waud, 9, 3));
}

}  // namespace

void cmtic2(const float* origin, const float* step, const float* ticvec, float subratio,
            int ntics, int nsubint, int nleft) {
  if (ntics < 1) {
    warninghead("cmtic2     ", " 1.1", "2012-05-09");
    put(Line().item("ntics =").i(ntics, 6).item("< 1 ==> NO TICKMARKS"));
    warningtail00();
    return;
  }
  // Without sub-tick intervals there are no sub-ticks (and no step to divide by).
  const bool subs = nsubint > 0;
  const float sx = subs ? step[0] / static_cast<float>(nsubint) : 0.0f;
  const float sy = subs ? step[1] / static_cast<float>(nsubint) : 0.0f;
  const float vx = subratio * ticvec[0];
  const float vy = subratio * ticvec[1];
  for (long long j = 1; j <= ntics; ++j) {
    const float fx = origin[0] + static_cast<float>(j - 1) * step[0];
    const float fy = origin[1] + static_cast<float>(j - 1) * step[1];
    segment(fx, fy, fx + ticvec[0], fy + ticvec[1]);
    if (!subs) continue;
    const int m = j == ntics ? nleft : nsubint - 1;
    for (int k = 1; k <= m; ++k) {
      const float px = fx + static_cast<float>(k) * sx;
      const float py = fy + static_cast<float>(k) * sy;
      segment(px, py, px + vx, py + vy);
    }
  }
}

void cmaxis11(float x1, float y1, float x2, float y2, float angle, int nsubint, int nlabintk,
              float wau1, float wau2, float waud, int nawdig, float walas, int ilabdir,
              std::string_view title) {
  float size0 = 0.0f, angle0 = 0.0f;
  int just0 = 0;
  stextsize(size0, 3);
  stextangle(angle0, 3);
  stextalign(just0, 3);

  const float hlab = 0.8f * walas;
  const float ticlen = 0.5f * hlab;
  const float ax = x2 - x1;
  const float ay = y2 - y1;
  float t = 0.0f;
  xy2t(&t, &ax, &ay, 1);
  const float axang = deg(t);
  segment(x1, y1, x2, y2);

  // Increment and interval count; ticks are left out when there is nothing to step.
  float incr = waud == 0.0f ? wau2 - wau1 : waud;
  bool ticks = true;
  float count = 0.0f;
  if (incr == 0.0f) {
    // Equal bounds and no increment: no count can be formed.
    warninghead(kName, kVers, kDate);
    put("Inconsistent annotation increment:");
    warnvalues(wau1, wau2, waud);
    put(Line().item("=> RESET increment =").f(incr, 9, 3));
    warningtail00();
    ticks = false;
  } else {
    count = (wau2 - wau1) / incr;
    if (waud == 0.0f || count < 0.0f) {
      if (count < 0.0f) {
        incr = -incr;
        count = -count;
      }
      warninghead(kName, kVers, kDate);
      put("Inconsistent annotation increment:");
      warnvalues(wau1, wau2, waud);
      put(Line().item("=> RESET increment =").f(incr, 9, 3));
      warningtail00();
    } else if (count == 0.0f) {
      warninghead(kName, kVers, kDate);
      put("Identical annotation bounds:");
      warnvalues(wau1, wau2, waud);
      put("=> SKIPPING TICS");
      warningtail00();
      ticks = false;
    }
    // A count that is not a number cannot place any tick.
    if (!std::isfinite(count)) ticks = false;
    // No answer may make the tick loop run for hours or write a huge file.
    if (ticks && count > static_cast<float>(kMaxTicIntervals)) {
      warninghead(kName, kVers, kDate);
      put("TOO MANY TICS:");
      warnvalues(wau1, wau2, waud);
      put(Line().item("tic intervals      =").g(count, 12, 4));
      put(Line().item("maximum            =").i(kMaxTicIntervals, 9));
      put("==> SKIPPING TICS");
      warningtail00();
      ticks = false;
    }
  }

  const float outward = fold(angle, 360.0f);
  const float tdir = rad(axang + outward);
  const float ux = std::cos(tdir);
  const float uy = std::sin(tdir);
  const float ticvec[2] = {ticlen * ux, ticlen * uy};
  float step[2] = {0.0f, 0.0f};
  int ntics = 0;

  if (ticks) {
    const int whole = isat(count + 0.0001f);
    ntics = whole == std::numeric_limits<int>::max() ? whole : whole + 1;
    const int nleft =
        isat((count - static_cast<float>(whole)) * static_cast<float>(nsubint) + 0.0001f);
    step[0] = ax / count;
    step[1] = ay / count;
    const float origin[2] = {x1, y1};
    cmtic2(origin, step, ticvec, 0.5f, ntics, nsubint, nleft);
  }

  // Label width estimate (title distance of axes labelled across).
  const int ndig = nawdig < 0 ? 0 : nawdig;
  float nch = 0.0f;
  if (ndig == 0) {
    nch = static_cast<float>(std::max(labelchars(wau1, 0), labelchars(wau2, 0)));
  } else {
    nch = static_cast<float>(std::max(labelchars(wau1, ndig), labelchars(wau2, ndig))) - 0.5f;
  }
  if (wau1 < 0.0f || wau2 < 0.0f) nch = nch - 0.5f;
  const float width = 0.6f * hlab * nch;

  if (ticks) {
    float lang = 0.0f;
    int ljust = 0;
    if (ilabdir == 2) {
      alongaxis(axang, outward, lang, ljust);
    } else {
      lang = fold(outward + axang, 360.0f);
      if (lang > -90.0f && lang <= 90.0f) {
        ljust = -5;
      } else {
        lang = fold(lang, 180.0f);
        ljust = -7;
      }
    }
    float h = hlab;
    stextsize(h, 1);
    stextangle(lang, 1);
    stextalign(ljust, 1);
    const float dist = 1.5f * ticlen;
    const float lx = x1 + dist * ux;
    const float ly = y1 + dist * uy;
    // Fewer than one tick interval per label counts as one.
    const long long every = nlabintk < 1 ? 1 : nlabintk;
    std::string text(kMaxChar, ' ');
    for (long long i = 1; i <= ntics; i += every) {
      const float fi = static_cast<float>(i - 1);
      const float v = incr * fi + wau1;
      int n = 0;
      if (ndig == 0) {
        intg2char(text, n, kMaxChar, isat(v));
      } else {
        real2charf1(text, n, ndig, kMaxChar, v);
      }
      n = std::clamp(n, 0, kMaxChar);
      cmtext2(lx + fi * step[0], ly + fi * step[1],
              std::string_view(text).substr(0, static_cast<std::size_t>(n)));
    }
  }

  // Title at mid-axis, beyond the labels.
  float tang = 0.0f;
  int tjust = 0;
  alongaxis(axang, outward, tang, tjust);
  const float tdist = ilabdir == 2 ? 2.0f * ticlen + hlab : 2.0f * ticlen + width;
  const float mx = (x1 + x2) * 0.5f + tdist * ux;
  const float my = (y1 + y2) * 0.5f + tdist * uy;
  float tsize = walas;
  stextsize(tsize, 1);
  stextangle(tang, 1);
  stextalign(tjust, 1);
  cmtext2(mx, my, textpart(title));

  stextsize(size0, 1);
  stextangle(angle0, 1);
  stextalign(just0, 1);
}

}  // namespace torvanik
