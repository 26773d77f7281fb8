// Folding periodic values into one period.
#include "numeric/folding.h"

#include <cmath>

namespace torvanik {

namespace {

// Truncating remainder v - p trunc(v / p), exact, with the sign of v (a zero
// remainder keeps the sign of v).
float rem(float v, float p) { return std::fmod(v, p); }

}  // namespace

void modulro(float* out, const float* in, float period, float origin, int n) {
  // A period that is not positive has no window: the values are copied unchanged.
  if (!(period > 0.0f)) {
    for (int i = 0; i < n; ++i) out[i] = in[i];
    return;
  }
  for (int i = 0; i < n; ++i) {
    const float d = in[i] - origin;
    float w;
    if (d >= period) {
      w = rem(d, period);
    } else if (d >= 0.0f) {
      w = d;
    } else {
      w = rem(d, period);
      if (w != 0.0f) w = w + period;
    }
    out[i] = w + origin;
  }
}

void moducr(float* out, const float* in, float period, int n) {
  if (!(period > 0.0f)) {
    for (int i = 0; i < n; ++i) out[i] = in[i];
    return;
  }
  const float h = 0.5f * period;
  for (int i = 0; i < n; ++i) {
    const float v = in[i];
    if (-h < v && v <= h) {
      out[i] = v;
      continue;
    }
    float w;
    if (v > period) {
      w = rem(v, period);
    } else if (v >= 0.0f) {
      w = v;
    } else {
      w = rem(v, period);
      if (w != 0.0f) w = w + period;
    }
    if (w > h) w = w - period;
    out[i] = w;
  }
}

}  // namespace torvanik
