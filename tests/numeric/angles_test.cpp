// Angle constants and angle conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "numeric/angles.h"
#include "console_capture.h"

using namespace torvanik;
using torvanik::testing_numeric::Console;

namespace {

// Copies the float's four bytes into an integer so EXPECT_EQ compares exact bit patterns; +0 and
// -0 then differ, where a float == would call them equal.
std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Fills the angle constants before a conversion test, with a Console in place so the banner
// trigoset prints is captured instead of reaching the terminal.
void setup() {
  Console c;
  trigoset();
}

}  // namespace

TEST(Trigoset, ConstantsBitForBit) {
  Console c;
  // Clearing the block first shows that trigoset itself writes each checked word, not a value left
  // by an earlier test.
  anglerad = Anglerad{};
  trigoset();
  // Slot 0 is padding so k matches the word numbers 1 to 9; the entries are pi/4, pi/3, pi/2,
  // 3pi/4, pi, 3pi/2, 2pi and the two degree/radian factors as float literals.
  const float word[10] = {0,          0.785398185f, 1.04719758f, 1.57079637f,  2.3561945f,
                          3.14159274f, 4.71238899f, 6.28318548f, 0.0174532924f, 57.2957764f};
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(bits(anglerad.word[k]), bits(word[k])) << "word " << k;
  // The lower and upper tables sit about 1e-5 either side of words 1 to 7; for pi, 3.14159274
  // gives 3.14158273 below and 3.14160275 above.
  const float below[8] = {0,           0.785388172f, 1.04718757f, 1.57078636f,
                          2.35618448f, 3.14158273f,  4.71237898f, 6.28317547f};
  const float above[8] = {0,           0.785408199f, 1.04720759f, 1.57080638f,
                          2.35620451f, 3.14160275f,  4.71239901f, 6.2831955f};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(bits(angleradi.word[k]), bits(below[k])) << "below " << k;
    EXPECT_EQ(bits(anglerads.word[k]), bits(above[k])) << "above " << k;
  }
  // The head and the initialisation line, at output level 0 as well.
  EXPECT_EQ(c.out.str(),
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
            " @ subroutine trigoset              v8.0 2017-03-10\n"
            " @=================================================\n"
            " Initializing /anglerad/ block\n");
}

TEST(Trigoset, CalledAgainGivesTheSameAndPrintsAgain) {
  Console c;
  trigoset();
  const Anglerad first = anglerad;
  // With level switch 2 cleared, the second call must still print a full banner, as the halves
  // comparison below requires.
  iocom.lwito[2] = 0;
  trigoset();
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(bits(anglerad.word[k]), bits(first.word[k]));
  const std::string s = c.out.str();
  // Both calls print the same text, so the capture is two equal copies and its second half must
  // match its first.
  EXPECT_EQ(s.substr(s.size() / 2), s.substr(0, s.size() / 2));
}

TEST(DegRad, SingleValues) {
  setup();
  EXPECT_EQ(bits(rad(180.0f)), bits(3.14159274f));
  EXPECT_EQ(bits(deg(3.14159274f)), bits(180.0f));
  EXPECT_EQ(rad(0.0f), 0.0f);
  // One multiplication, no folding.
  EXPECT_EQ(bits(rad(720.0f)), bits(720.0f * 0.0174532924f));
  // Negative input keeps its sign through the single multiplication by the radians-to-degrees
  // word.
  EXPECT_EQ(bits(deg(-10.0f)), bits(-10.0f * 57.2957764f));
  float o = 0;
  deg2rad1(o, 90.0f);
  EXPECT_EQ(bits(o), bits(90.0f * 0.0174532924f));
  o = 45.0f;
  // Output and input may be the same variable; the value is read before the result is stored.
  deg2rad1(o, o);
  EXPECT_EQ(bits(o), bits(45.0f * 0.0174532924f));
}

TEST(DegRad, ArraysInPlaceAndCountBelowOne) {
  setup();
  float a[3] = {180.0f, -90.0f, 30.0f};
  deg2rad(a, a, 3);
  EXPECT_EQ(bits(a[0]), bits(3.14159274f));
  EXPECT_EQ(bits(a[1]), bits(-90.0f * 0.0174532924f));
  EXPECT_EQ(bits(a[2]), bits(30.0f * 0.0174532924f));
  // A count of 1 converts only a[0]; pi times 57.2957764 rounds back to exactly 180.
  rad2deg(a, a, 1);
  EXPECT_EQ(a[0], 180.0f);
  float b[2] = {7.0f, 8.0f};
  float out[2] = {-1.0f, -2.0f};
  // Counts of 0 and -3 must leave out untouched, so its sentinels survive both calls.
  deg2rad(out, b, 0);
  rad2deg(out, b, -3);
  EXPECT_EQ(out[0], -1.0f);
  EXPECT_EQ(out[1], -2.0f);
}

TEST(Polar, AngleTable) {
  setup();
  struct Case {
    float x, y, r, t;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, 1.57079637f},    // origin: +pi/2
      {0.0f, 3.0f, 3.0f, 1.57079637f},
      {-1.0f, 0.0f, 1.0f, 3.14159274f},   // negative x axis: +pi
      {-1.0f, -0.0f, 1.0f, 3.14159274f},  // a negative zero y counts as y >= 0
      {0.0f, -2.0f, 2.0f, -1.57079637f},
      {3.0f, 4.0f, 5.0f, std::atan(4.0f / 3.0f)},
      {-1.0f, -1.0f, std::sqrt(2.0f), std::atan(1.0f) - 3.14159274f},
      {-1.0f, 1.0f, std::sqrt(2.0f), std::atan(-1.0f) + 3.14159274f},
  };
  for (const auto& c : cases) {
    // Sentinel -9 in each output proves the routine wrote it.
    float r = -9, t = -9, t2 = -9;
    xy2rt(&r, &t, &c.x, &c.y, 1);
    xy2t(&t2, &c.x, &c.y, 1);
    EXPECT_EQ(bits(r), bits(c.r)) << c.x << "," << c.y;
    EXPECT_EQ(bits(t), bits(c.t)) << c.x << "," << c.y;
    EXPECT_EQ(bits(t2), bits(c.t)) << c.x << "," << c.y;
  }
  // The third-quadrant angle, built as atan minus pi, lies within 3e-7 of the -3pi/4 word rather
  // than equal to it.
  EXPECT_NEAR(std::atan(1.0f) - 3.14159274f, -2.3561945f, 3e-7f);
}

TEST(Polar, RoundTripWithCrossedStorage) {
  setup();
  // Angles in the first buffer and radii in the second become x in the first and
  // y in the second (x aliasing t, y aliasing r).
  float first[3] = {0.0f, 1.57079637f, 3.14159274f};  // t
  float second[3] = {2.0f, 3.0f, 4.0f};               // r
  // Each element's r and t must be read before x or y overwrite them; for i = 1, t = pi/2 and r =
  // 3 yield cos(t)*3 in first[1] and sin(t)*3 in second[1].
  rt2xy(first, second, second, first, 3);
  // Expected values use the same product order, cos or sin times r, so they can match bit for bit.
  const float ex[3] = {2.0f, std::cos(1.57079637f) * 3.0f, std::cos(3.14159274f) * 4.0f};
  const float ey[3] = {0.0f, std::sin(1.57079637f) * 3.0f, std::sin(3.14159274f) * 4.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bits(first[i]), bits(ex[i])) << i;
    EXPECT_EQ(bits(second[i]), bits(ey[i])) << i;
  }
  // Straight aliasing: x in r's storage, y in t's storage.
  float r[2] = {2.0f, 1.0f};
  float t[2] = {0.5f, -2.0f};
  rt2xy(r, t, r, t, 2);
  EXPECT_EQ(bits(r[0]), bits(std::cos(0.5f) * 2.0f));
  EXPECT_EQ(bits(t[0]), bits(std::sin(0.5f) * 2.0f));
  EXPECT_EQ(bits(r[1]), bits(std::cos(-2.0f) * 1.0f));
  EXPECT_EQ(bits(t[1]), bits(std::sin(-2.0f) * 1.0f));
  // And back in place: r over x, t over y.
  float x[2] = {3.0f, -1.0f};
  float y[2] = {4.0f, -1.0f};
  xy2rt(x, y, x, y, 2);
  // The 3-4-5 triangle gives a radius of exactly 5.
  EXPECT_EQ(x[0], 5.0f);
  EXPECT_EQ(bits(y[0]), bits(std::atan(4.0f / 3.0f)));
  EXPECT_EQ(bits(y[1]), bits(std::atan(1.0f) - 3.14159274f));
  // Crossed: r over y, t over x.
  float cx[1] = {0.0f};
  float cy[1] = {-2.0f};
  // r goes to cy and t to cx, while x is cx = 0 and y is cy = -2: radius 2, angle -pi/2.
  xy2rt(cy, cx, cx, cy, 1);
  EXPECT_EQ(cy[0], 2.0f);
  EXPECT_EQ(bits(cx[0]), bits(-1.57079637f));
}

TEST(Polar, CountBelowOneWritesNothing) {
  setup();
  float a[1] = {5.0f}, b[1] = {6.0f};
  const float x[1] = {1.0f}, y[1] = {1.0f};
  xy2rt(a, b, x, y, 0);
  xy2t(a, x, y, -1);
  rt2xy(a, b, x, y, 0);
  circle(a, b, 0, 0.0f, 0.0f, 1.0f);
  arcirclerad(a, b, -2, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(a[0], 5.0f);
  EXPECT_EQ(b[0], 6.0f);
}

TEST(Circle, FivePointsAndHalfArcs) {
  setup();
  float x[5], y[5];
  // Centre (1, 2), radius 1, five points spaced 2pi/4 apart from angle 0, so the fifth point
  // closes the circle at (2, 2).
  circle(x, y, 5, 1.0f, 2.0f, 1.0f);
  const float ex[5] = {2, 1, 0, 1, 2}, ey[5] = {2, 3, 2, 1, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(x[i], ex[i], 1e-6f) << i;
    EXPECT_NEAR(y[i], ey[i], 1e-6f) << i;
  }
  // The first point is exact; the last is computed, not copied.
  EXPECT_EQ(x[0], 2.0f);
  EXPECT_EQ(y[0], 2.0f);
  // The last angle is the step 2pi/4 times index 4, so y[4] is compared with sin of that product
  // plus centre 2.
  const float a4 = (6.28318548f / 4.0f) * 4.0f;
  EXPECT_EQ(bits(y[4]), bits(std::sin(a4) * 1.0f + 2.0f));

  float ax[3], ay[3];
  // From angle pi down to 0 with radius 2 about (10, 20), the step is -pi/2, passing through the
  // top point (10, 22).
  arcirclerad(ax, ay, 3, 10.0f, 20.0f, 2.0f, 3.14159274f, 0.0f);  // clockwise over the top
  const float bx[3] = {8, 10, 12}, by[3] = {20, 22, 20};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(ax[i], bx[i], 1e-5f) << i;
    EXPECT_NEAR(ay[i], by[i], 1e-5f) << i;
  }
  float ex2[2], ey2[2];
  // Two points give only the endpoints, (8, 20) and (12, 20).
  arcirclerad(ex2, ey2, 2, 10.0f, 20.0f, 2.0f, 3.14159274f, 0.0f);
  EXPECT_NEAR(ex2[0], 8.0f, 1e-5f);
  EXPECT_NEAR(ex2[1], 12.0f, 1e-5f);
  EXPECT_NEAR(ey2[1], 20.0f, 1e-5f);
}

TEST(Circle, SinglePointIsFiniteAtTheStartAngle) {
  setup();
  float x[1], y[1];
  // A single point sits at start angle 0, (1 + 3, 2), with no division by n - 1 = 0 producing a
  // non-finite value.
  circle(x, y, 1, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(x[0], 4.0f);
  EXPECT_EQ(y[0], 2.0f);
  arcirclerad(x, y, 1, 0.0f, 0.0f, 1.0f, 1.57079637f, 0.0f);
  EXPECT_TRUE(std::isfinite(x[0]) && std::isfinite(y[0]));
  EXPECT_EQ(bits(y[0]), bits(std::sin(1.57079637f)));
}
