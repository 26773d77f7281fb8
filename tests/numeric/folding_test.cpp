// Folding of periodic values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "numeric/folding.h"

using namespace torvanik;

namespace {
// Bit comparison keeps the sign of zero visible, which the moducr table relies on.
std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

TEST(Modulro, FoldTable) {
  struct Case {
    float in, period, origin, out;
  } cases[] = {
      // origin o = 0, period p = 360
      {0.0f, 360, 0, 0.0f},     {360.0f, 360, 0, 0.0f},   {720.0f, 360, 0, 0.0f},
      {-360.0f, 360, 0, 0.0f},  // remainder is -0, no period added; -0 + 0 = +0
      {180.0f, 360, 0, 180.0f}, {-180.0f, 360, 0, 180.0f},
      {-0.00001f, 360, 0, 360.0f},  // the added period rounds up to p
      {370.0f, 360, 0, 10.0f},  {-10.0f, 360, 0, 350.0f}, {725.0f, 360, 0, 5.0f},
      {359.5f, 360, 0, 359.5f},
      // origin o = -90, period 180
      {-90.0f, 180, -90, -90.0f}, {90.0f, 180, -90, -90.0f}, {270.0f, 180, -90, -90.0f},
      {-270.0f, 180, -90, -90.0f}, {0.0f, 180, -90, 0.0f},  {-180.0f, 180, -90, 0.0f},
      {100.0f, 180, -90, -80.0f},
      // origin o = 45, period 360
      {45.0f, 360, 45, 45.0f},  {405.0f, 360, 45, 45.0f}, {-315.0f, 360, 45, 45.0f},
      {225.0f, 360, 45, 225.0f}, {-135.0f, 360, 45, 225.0f}, {30.0f, 360, 45, 390.0f},
  };
  // Each case folds into the window from o up to o + p; -10 with p = 360, o = 0 leaves remainder
  // -10, so one period is added to give 350, and 100 with o = -90, p = 180 gives 190 mod 180 = 10,
  // then -80.
  for (const auto& c : cases) {
    float out = -999.0f;
    modulro(&out, &c.in, c.period, c.origin, 1);
    EXPECT_EQ(bits(out), bits(c.out)) << c.in << " p " << c.period << " o " << c.origin;
  }
}

// Results lie above -p/2 and up to p/2: 180 and -180 both give 180 for p = 360, 190 gives -170,
// and for p = 180, 135 gives -45.
TEST(Moducr, FoldTable) {
  struct Case {
    float in, period, out;
  } cases[] = {
      {180.0f, 360, 180.0f},  {-180.0f, 360, 180.0f}, {0.0f, 360, 0.0f},
      {360.0f, 360, 0.0f},    {-360.0f, 360, -0.0f},  // a negative zero
      {540.0f, 360, 180.0f},  {-540.0f, 360, 180.0f}, {270.0f, 360, -90.0f},
      {-270.0f, 360, 90.0f},  {190.0f, 360, -170.0f}, {-190.0f, 360, 170.0f},
      {720.0f, 360, 0.0f},    {-0.0f, 360, -0.0f},    {179.0f, 360, 179.0f},
      {90.0f, 180, 90.0f},    {-90.0f, 180, 90.0f},   {180.0f, 180, 0.0f},
      {135.0f, 180, -45.0f},  {-135.0f, 180, 45.0f},  {270.0f, 180, 90.0f},
  };
  for (const auto& c : cases) {
    float out = -999.0f;
    moducr(&out, &c.in, c.period, 1);
    EXPECT_EQ(bits(out), bits(c.out)) << c.in << " p " << c.period;
  }
}

TEST(Folding, InPlaceArraysAndCountBelowOne) {
  float a[4] = {370.0f, -10.0f, 725.0f, 0.0f};
  // The fold may run in place, each element read before it is overwritten.
  modulro(a, a, 360.0f, 0.0f, 4);
  EXPECT_EQ(a[0], 10.0f);
  EXPECT_EQ(a[1], 350.0f);
  EXPECT_EQ(a[2], 5.0f);
  EXPECT_EQ(a[3], 0.0f);
  float b[3] = {190.0f, -190.0f, 540.0f};
  moducr(b, b, 360.0f, 3);
  EXPECT_EQ(b[0], -170.0f);
  EXPECT_EQ(b[1], 170.0f);
  EXPECT_EQ(b[2], 180.0f);
  float in[1] = {500.0f}, out[1] = {7.0f};
  // Counts of 0 and -1 must leave the sentinel 7 in place.
  modulro(out, in, 360.0f, 0.0f, 0);
  moducr(out, in, 360.0f, -1);
  EXPECT_EQ(out[0], 7.0f);
}

TEST(Folding, NoWindowAndNotANumber) {
  // A period that is not positive folds nothing: the values come back unchanged
  // (and finite), never a not-a-number made up from finite input.
  const float in[3] = {-10.0f, 400.0f, 0.0f};
  float out[3];
  for (float p : {0.0f, -360.0f}) {
    modulro(out, in, p, 0.0f, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], in[i]);
    moducr(out, in, p, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], in[i]);
  }
  // A not-a-number input passes through as not-a-number for both folds.
  const float nan = std::nanf("");
  modulro(out, &nan, 360.0f, 0.0f, 1);
  EXPECT_TRUE(std::isnan(out[0]));
  moducr(out, &nan, 360.0f, 1);
  EXPECT_TRUE(std::isnan(out[0]));
}
