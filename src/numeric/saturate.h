// Conversion of a real to an integer that never overflows: the one place where a
// real becomes an index, a count or a tick number.
#pragma once

#include <cmath>
#include <limits>

namespace torvanik {

// Integer part (truncation toward zero), saturated at the int range; NaN gives 0.
inline int isat(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace torvanik
