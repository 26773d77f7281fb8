// Least-squares straight line and the index sort.
#include "numeric/lstsq_sort.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "numeric/known.h"

namespace torvanik {

void lstsq1(float& a1, float& b1, const float* x, const float* y, int n) {
  // Only the points whose two values are known are fitted; the others are left out.
  auto used = [&](int i) { return known(x[i]) && known(y[i]); };
  int nk = 0;
  float sx = 0.0f;
  float sy = 0.0f;
  for (int i = 0; i < n; ++i)
    if (used(i)) {
      sx = sx + x[i];
      ++nk;
    }
  for (int i = 0; i < n; ++i)
    if (used(i)) sy = sy + y[i];
  const float fn = static_cast<float>(nk);
  const float xm = sx / fn;
  float sty = 0.0f;
  float stt = 0.0f;
  for (int i = 0; i < n; ++i) {
    if (!used(i)) continue;
    const float t = x[i] - xm;
    const float ty = t * y[i];
    sty = ty + sty;
    const float tt = t * t;
    stt = tt + stt;
  }
  if (stt != 0.0f) {
    a1 = sty / stt;
    const float sxa = sx * a1;
    b1 = (sy - sxa) / fn;
    return;
  }
  // Points left out, and those known give no line (none, one, or all at one abscissa):
  // the line is unknown; the unknown values are no fault of the points to warn about.
  if (nk < n) {
    a1 = std::numeric_limits<float>::quiet_NaN();
    b1 = a1;
    return;
  }

  a1 = 1.0e10f;
  b1 = 0.0f;
  warninghead("lstsq1     ", " 2.1", "2017-12-19");
  const int u = iocom.outsunit;
  wline(u, Line().item("sig(tt) = 0"));
  wline(u, Line().item(" t = x - xm"));
  wline(u, Line().item(" sig(x)  =").f(sx, 18, 5));
  wline(u, Line().item(" sig(y)  =").f(sy, 18, 5));
  wline(u, Line().item(" sig(tt) =").f(stt, 18, 5));
  wline(u, Line().item(" sig(ty) =").f(sty, 18, 5));
  wline(u, Line().item("Input parameters:"));
  wline(u, Line().item(" n    =").i(n, 6));
  // With no point at all there is no first or last point to show.
  if (n >= 1) {
    wline(u, Line().item(" x(1) =").f(x[0], 18, 5));
    wline(u, Line().item(" y(1) =").f(y[0], 18, 5));
    wline(u, Line().item(" x(n) =").f(x[n - 1], 18, 5));
    wline(u, Line().item(" y(n) =").f(y[n - 1], 18, 5));
  }
  wline(u, Line().item("==> SETTING:"));
  wline(u, Line().item(" a1 =").f(a1, 18, 5));
  wline(u, Line().item(" b1 =").f(b1, 18, 5));
  warningtail00();
}

namespace {

// Capacity of the range-boundary stack: the largest array any caller sorts
// (15000 values) plus two, so that no input can fill it (every pushed range holds
// at least one element fewer than its enclosing one, and at least two).
constexpr int kStack = 15002;
int nx[kStack + 1];  // 1-based; static, not on the call stack

}  // namespace

void ranind(int n, const float* x, int* ind) {
  for (int i = 0; i < n; ++i) ind[i] = i + 1;
  ranindof(n, x, ind);
}

void ranindof(int n, const float* x, int* ind) {
  if (n < 1) return;
  // 1-based views of the documented arrays.
  auto X = [&](int k) { return x[k - 1]; };
  auto I = [&](int k) -> int& { return ind[k - 1]; };
  auto swap = [&](int a, int b) {
    const int s = I(a);
    I(a) = I(b);
    I(b) = s;
  };

  // A value that is not a number has no place among the others: its index goes to the
  // end and only the indices before it are sorted, so every comparison below is between
  // numbers. Without such a value nothing moves here.
  int lo = 1;
  int hi = n;
  while (lo <= hi) {
    if (!std::isnan(X(I(lo)))) {
      ++lo;
    } else if (std::isnan(X(I(hi)))) {
      --hi;
    } else {
      swap(lo, hi);
      ++lo;
      --hi;
    }
  }
  n = lo - 1;
  if (n < 1) return;

  nx[1] = n;
  nx[2] = 1;
  int kx = 2;

  for (;;) {
    // Take the range l .. r.
    const int l = nx[kx];
    const int r = nx[kx - 1];
    bool placed_left = false;
    bool push = false;
    int j = r;
    if (l < r) {
      float sum = 0.0f;
      float least = X(I(l));
      for (int i = l; i <= r; ++i) {
        sum = sum + X(I(i));
        least = std::min(least, X(I(i)));
      }
      float mean = sum / static_cast<float>(r - l + 1);
      // A range holding an infinity, or whose sum passes the largest real, has no mean
      // that splits it (no value lies above an infinite or undefined mean): it is split
      // at its smallest value instead, which leaves all of it in place only when every
      // value is that one.
      if (!std::isfinite(mean)) mean = least;
      bool complete = false;
      j = r;
      for (int i = l; i <= r; ++i) {
        if (!(X(I(i)) > mean)) continue;
        int m = j;
        while (m >= i + 1 && !(X(I(m)) <= mean)) --m;
        if (m >= i + 1) {
          swap(i, m);
          j = m - 1;
          if (i >= j) {
            complete = true;
            break;
          }
        } else {
          j = i - 1;
          complete = true;
          break;
        }
      }
      if (complete) {
        if (j <= l)
          placed_left = true;
        else
          push = true;
      }
    }
    if (placed_left) {
      nx[kx] = l + 1;
      continue;
    }
    if (push) {
      if (kx >= kStack) {
        wline(iocom.outsunit, Line().item("kx gt dim. de nx "));
        wline(iocom.outsunit, Line().raw("  ").raw(fmt_i(kx, 6)).raw(fmt_i(kStack, 6)));
        throw RunStop{1, RunStop::quiet};
      }
      nx[kx + 1] = l;
      nx[kx] = j;
      kx = kx + 1;
      continue;
    }
    // The range is sorted: pop.
    kx = kx - 1;
    if (kx <= 1) return;
    nx[kx] = nx[kx] + 1;
  }
}

}  // namespace torvanik
