// Angle constants and the small angle routines.
#include "numeric/angles.h"

#include <cmath>
#include <limits>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"

namespace torvanik {

// The three angle blocks are filled only by trigoset; deg, rad and the array routines below read
// anglerad, so they assume trigoset has already run.
Anglerad anglerad;
Angleradi angleradi;
Anglerads anglerads;

void trigoset() {
  submenuhead("trigoset   ", " 8.0", "2017-03-10");
  wline(iocom.outsunit, Line().item("Initializing /anglerad/ block"));

  farray<float, 1, 9>& w = anglerad.word;
  // Every other word is derived from this pi/2 in single precision, so the constants agree with
  // one another exactly. For example, w[5] = 2 w[3] is pi and w[7] = 2 w[5] is 2pi.
  w[3] = 1.57079637f;
  w[5] = 2.0f * w[3];
  w[2] = w[5] / 3.0f;
  w[1] = 0.25f * w[5];
  w[4] = 0.25f * (3.0f * w[5]);
  w[6] = 0.5f * (3.0f * w[5]);
  w[7] = 2.0f * w[5];

  const float below = -1e-5f;
  const float above = 1e-5f;
  // Only words 1 to 7 get the bands below and above each angle, because angleradi and anglerads
  // hold seven words. Each word is independent, so the order of k does not matter.
  for (int k : {5, 3, 2, 1, 4, 6, 7}) angleradi.word[k] = w[k] + below;
  for (int k : {5, 3, 2, 1, 4, 6, 7}) anglerads.word[k] = w[k] + above;

  // Worked check: 180 degrees times w[8] gives w[5] (pi), and pi times w[9] gives 180 degrees.
  w[8] = w[5] / 180.0f;
  w[9] = 180.0f / w[5];
}

float deg(float x) { return x * anglerad.word[9]; }

float rad(float x) { return x * anglerad.word[8]; }

// The factor is read once, and in[i] is read before out[i] is written, so out may be the same
// array as in.
void deg2rad(float* out, const float* in, int n) {
  const float f = anglerad.word[8];
  for (int i = 0; i < n; ++i) out[i] = in[i] * f;
}

void deg2rad1(float& out, float in) { out = in * anglerad.word[8]; }

void rad2deg(float* out, const float* in, int n) {
  const float f = anglerad.word[9];
  for (int i = 0; i < n; ++i) out[i] = in[i] * f;
}

// r[i] and t[i] are copied into locals before x[i] is written, so x or y may share storage with r
// or t.
void rt2xy(float* x, float* y, const float* r, const float* t, int n) {
  for (int i = 0; i < n; ++i) {
    const float ri = r[i];
    const float ti = t[i];
    x[i] = std::cos(ti) * ri;
    y[i] = std::sin(ti) * ri;
  }
}

namespace {

// The angle of (x, y) in (-pi, pi]; the origin and the positive y axis give pi/2.
float polar_angle(float x, float y) {
  const float halfpi = anglerad.word[3];
  const float pi = anglerad.word[5];
  // For x > 0, atan(y/x) already lies in (-pi/2, pi/2), so it needs no shift.
  if (x > 0.0f) return std::atan(y / x);
  if (x == 0.0f) {
    if (y >= 0.0f) return halfpi;
    if (y < 0.0f) return -halfpi;
  } else if (x < 0.0f) {
    // For x = -1, y = 0 this gives atan(-0) + pi = pi. For x = -1, y = -1 it gives pi/4 - pi =
    // -3pi/4, so the result stays in (-pi, pi].
    if (y >= 0.0f) return std::atan(y / x) + pi;
    if (y < 0.0f) return std::atan(y / x) - pi;
  }
  // x or y not a number: no row of the table matches; the angle is not a number.
  return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

void xy2rt(float* r, float* t, const float* x, const float* y, int n) {
  for (int i = 0; i < n; ++i) {
    const float xi = x[i];
    const float yi = y[i];
    // The angle is computed from xi and yi before r[i] is written, so r may alias x or y.
    const float ti = polar_angle(xi, yi);
    const float xx = xi * xi;
    const float yy = yi * yi;
    r[i] = std::sqrt(xx + yy);
    t[i] = ti;
  }
}

void xy2t(float* t, const float* x, const float* y, int n) {
  for (int i = 0; i < n; ++i) {
    const float xi = x[i];
    const float yi = y[i];
    t[i] = polar_angle(xi, yi);
  }
}

void circle(float* x, float* y, int n, float xc, float yc, float r) {
  if (n < 1) return;
  // A single point lies at the start angle (no division by zero).
  const float step = n > 1 ? anglerad.word[7] / static_cast<float>(n - 1) : 0.0f;
  for (int i = 0; i < n; ++i) {
    // With step = 2pi/(n-1), the last point lands on 2pi and repeats the first. For n = 5 the
    // angles are 0, pi/2, pi, 3pi/2 and 2pi.
    const float a = step * static_cast<float>(i);
    x[i] = std::cos(a) * r + xc;
    y[i] = std::sin(a) * r + yc;
  }
}

void arcirclerad(float* x, float* y, int n, float xc, float yc, float r, float t1, float t2) {
  if (n < 1) return;
  // When t2 < t1 the step is negative, so the points run clockwise. Point n-1 lands on t2, up to
  // rounding.
  const float step = n > 1 ? (t2 - t1) / static_cast<float>(n - 1) : 0.0f;
  for (int i = 0; i < n; ++i) {
    const float a = step * static_cast<float>(i) + t1;
    x[i] = std::cos(a) * r + xc;
    y[i] = std::sin(a) * r + yc;
  }
}

}  // namespace torvanik
