// Small matrix routines: 2 x 2 determinant and inverse, matrix-vector and
// matrix-matrix products (column-major storage).
#include "numeric/matrix.h"

#include <cstdint>
#include <functional>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/stopdecision.h"

namespace torvanik {

namespace {

// Results up to this many elements go through a fixed local temporary (the
// largest product the program forms is 3 x 3).
constexpr int kTemp = 9;

// True when the storage [a, a + na) and [b, b + nb) share an element.
bool overlaps(const float* a, long na, const float* b, long nb) {
  if (na <= 0 || nb <= 0) return false;
  const std::less<const float*> lt;
  return lt(a, b + nb) && lt(b, a + na);
}

}  // namespace

void m22determt(float& det, const float* b) {
  const float p1 = b[0] * b[3];
  const float p2 = b[2] * b[1];
  det = p1 - p2;
}

void m22invert(float* a, const float* b) {
  float det;
  m22determt(det, b);
  if (det == 0.0f) {
    errorhead("m22invert  ", " 1.4", "2024-02-10");
    const int u = iocom.outsunit;
    wline(u, Line().item("det(B) =").g(det, 15, 3));
    wline(u, Line().item("b(1,1) =").g(b[0], 15, 3).item("b(1,2) =").g(b[2], 15, 3));
    wline(u, Line().item("b(2,1) =").g(b[1], 15, 3).item("b(2,2) =").g(b[3], 15, 3));
    wline(u, Line().item("=> Cannot Invert B"));
    errortailstop(1);
    // The run goes on: a matrix without inverse gives a finite (zero) matrix,
    // never a division by zero.
    for (int k = 0; k < 4; ++k) a[k] = 0.0f;
    return;
  }
  // Adjugate first, before anything is written to a (a may be b).
  float c[4];
  c[0] = b[3];
  c[1] = -b[1];
  c[2] = -b[2];
  c[3] = b[0];
  for (int k = 0; k < 4; ++k) a[k] = c[k] / det;
}

void mnpxvp(float* v, const float* a, const float* w, int n, int p) {
  if (n < 1) return;
  auto elem = [&](int i) {
    float s = 0.0f;
    for (int j = 0; j < p; ++j) {
      const float t = a[static_cast<long>(j) * n + i] * w[j];
      s = s + t;
    }
    return s;
  };
  if (n <= kTemp) {
    float tmp[kTemp];
    for (int i = 0; i < n; ++i) tmp[i] = elem(i);
    for (int i = 0; i < n; ++i) v[i] = tmp[i];
    return;
  }
  // Larger than the temporary: written directly, which is only sound when v
  // shares no storage with a or w.
  if (overlaps(v, n, w, p) || overlaps(v, n, a, static_cast<long>(n) * p)) {
    errorhead("mnpxvp     ", " 1.0", "2024-02-10");
    wline(iocom.outsunit, Line().item("product too large to form in place: n =").i(n, 6));
    errortail00();
    return;
  }
  for (int i = 0; i < n; ++i) v[i] = elem(i);
}

void mnpxmpq(float* a, const float* b, const float* c, int n, int p, int q) {
  if (n < 1 || q < 1) return;
  auto elem = [&](int i, int j) {
    float s = 0.0f;
    for (int k = 0; k < p; ++k) {
      const float t = b[static_cast<long>(k) * n + i] * c[static_cast<long>(j) * p + k];
      s = s + t;
    }
    return s;
  };
  const long nq = static_cast<long>(n) * q;
  if (nq <= kTemp) {
    float tmp[kTemp];
    for (int j = 0; j < q; ++j)
      for (int i = 0; i < n; ++i) tmp[static_cast<long>(j) * n + i] = elem(i, j);
    for (long k = 0; k < nq; ++k) a[k] = tmp[k];
    return;
  }
  const long np = p > 0 ? static_cast<long>(n) * p : 0;
  const long pq = p > 0 ? static_cast<long>(p) * q : 0;
  if (overlaps(a, nq, b, np) || overlaps(a, nq, c, pq)) {
    errorhead("mnpxmpq    ", " 1.0", "2024-02-10");
    wline(iocom.outsunit, Line().item("product too large to form in place: n*q =").i(static_cast<int>(nq), 6));
    errortail00();
    return;
  }
  for (int j = 0; j < q; ++j)
    for (int i = 0; i < n; ++i) a[static_cast<long>(j) * n + i] = elem(i, j);
}

}  // namespace torvanik
