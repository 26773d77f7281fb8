// The last step of every projection routine: a point whose picture coordinates are
// not both finite (or that the projection cannot show) is handed back as (0, 0) and
// flagged as not drawable.
#pragma once
#include <cmath>

namespace torvanik {

inline void projpoint(float* xp, float* yp, bool* drawable, int i, float x, float y,
                      bool shown = true) {
  const bool ok = shown && std::isfinite(x) && std::isfinite(y);
  xp[i] = ok ? x : 0.0f;
  yp[i] = ok ? y : 0.0f;
  if (drawable) drawable[i] = ok;
}

}  // namespace torvanik
