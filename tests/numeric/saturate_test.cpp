/*
 * Checks that isat truncates a float toward zero, clamps out-of-range values and infinities to the
 * int limits, and maps NaN to 0.
 */
#include "numeric/saturate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Isat, TruncatesTowardZeroAndSaturates) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float v;
    int want;
  } cases[] = {
      {0.0f, 0},
      {2.9f, 2},
      {-2.9f, -2},
      {1e15f, std::numeric_limits<int>::max()},
      {-1e15f, std::numeric_limits<int>::min()},
      {inf, std::numeric_limits<int>::max()},
      {-inf, std::numeric_limits<int>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // The streamed value shows which case failed.
  for (const auto& c : cases) EXPECT_EQ(torvanik::isat(c.v), c.want) << c.v;
}

}  // namespace
