// A value of the well data that is not a finite number (NaN, an infinity, or a number
// beyond single precision, which is read as an infinity) is unknown: it is kept as read,
// but no test, window, statistic, sort, fit or export takes it.
#pragma once

#include <cmath>

namespace torvanik {

inline bool known(float v) { return std::isfinite(v); }

}  // namespace torvanik
