// The projections: axonometric coefficients and presets, the natural perspective
// against a pinhole computed in double precision, its undrawable points, the
// orthogonal views, and the choice and dispatch of the projection.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "console_capture.h"
#include "numeric/angles.h"
#include "perspective/projection.h"

using namespace torvanik;

namespace {

// The console of these tests: no pause after frames; angle constants filled.
struct Console : testsupport::ConsoleCapture {
  // The typed text is handed to ConsoleCapture; the menu tests pass their answers this way, one
  // per line.
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) {
    iocom.lpause = 0;
    trigoset();
    // Drops whatever trigoset printed, so a later text() or says() sees only the test's own
    // output.
    take();
  }
};

// All three projections at their defaults, the given one current; the start-up
// lines are dropped from the capture.
void defaults(Console& con, int iproj) {
  // Mode 5 sets up all three projections and writes 1 back into its argument, so a scratch
  // variable takes it, and mode 1 must come after it to make iproj current (for example,
  // defaults(con, 2) leaves the natural perspective current).
  int work = 0;
  sprojxyz(work, 5);
  sprojxyz(iproj, 1);
  con.take();
}

struct Pt {
  float x, y;
  bool ok;
};

Pt project(float X, float Y, float Z) {
  // Outputs start at -7 and the flag at false, so a test can tell whether projxyzn wrote them for
  // this single point.
  float xp = -7.0f, yp = -7.0f;
  bool ok = false;
  projxyzn(&xp, &yp, &X, &Y, &Z, 1, &ok);
  return {xp, yp, ok};
}

// In mode 1, a preset type overwrites the passed angles and reductions (see
// GeneralTypeKeepsWhatIsPassedAndPresetsOverwriteIt), so these filler values never reach the
// coefficients.
void axonometric_type(int itype) {
  float aa[3] = {1.0f, 2.0f, 3.0f}, red[3] = {4.0f, 5.0f, 6.0f};
  saxono2(aa, red, itype, 1);
}

// The general axonometric type with the given angles and reductions.
void axonometric_general(std::array<float, 3> aa, std::array<float, 3> red) {
  // Type 1 keeps the given values; the arrays are copies taken by value because saxono2 takes
  // writable pointers.
  int itype = 1;
  saxono2(aa.data(), red.data(), itype, 1);
}

// ---------------------------------------------------------------- axonometric
struct AxonCase {
  int itype;
  // Stored 0-based, while axon.cosa and axon.sina are read from index 1, hence the j - 1.
  float c[3], s[3];  // cosa, sina of Ox, Oy, Oz
};

TEST(Axonometric, PresetsGiveTheirCoefficientsAndAxisImages) {
  // Each pair is reduction times cos and sin of the axis angle; for type 5 and Ox, 0.65 cos 30° =
  // 0.562917 and 0.65 sin 30° = 0.325.
  const AxonCase cases[] = {
      {2, {0.353553f, -1.0f, 0.0f}, {0.353553f, 0.0f, 1.0f}},
      {3, {1.0f, 0.353553f, 0.0f}, {0.0f, 0.353553f, 1.0f}},
      {4, {0.710141f, -0.710141f, 0.0f}, {0.41f, 0.41f, 0.82f}},
      {5, {0.562917f, -0.830696f, 0.0f}, {0.325f, 0.222584f, 0.92f}},
      {6, {0.704018f, -0.704018f, 0.0f}, {0.622863f, 0.622863f, 0.47f}},
      {7, {0.705126f, -0.705126f, 0.0f}, {0.188938f, 0.188938f, 0.96f}},
  };
  Console con;
  defaults(con, 1);
  for (const AxonCase& k : cases) {
    axonometric_type(k.itype);
    for (int j = 1; j <= 3; ++j) {
      EXPECT_NEAR(axon.cosa[j], k.c[j - 1], 2e-6) << "type " << k.itype << " axis " << j;
      EXPECT_NEAR(axon.sina[j], k.s[j - 1], 2e-6) << "type " << k.itype << " axis " << j;
      // The unit vector of axis j, built from bool-to-float conversions, so its image must be
      // exactly (cosa[j], sina[j]).
      const float X = j == 1, Y = j == 2, Z = j == 3;
      const Pt p = project(X, Y, Z);
      EXPECT_TRUE(p.ok);
      EXPECT_NEAR(p.x, k.c[j - 1], 2e-6) << "type " << k.itype << " axis " << j;
      EXPECT_NEAR(p.y, k.s[j - 1], 2e-6) << "type " << k.itype << " axis " << j;
    }
  }
  // Selecting presets in mode 1 prints nothing.
  EXPECT_EQ(con.text(), "");
}

TEST(Axonometric, TheTinyCosineOfNinetyDegreesIsKept) {
  Console con;
  defaults(con, 1);
  EXPECT_NE(axon.cosa[3], 0.0f);
  // The float cosine of 90 degrees is not exactly 0, and the coefficient must keep that residue
  // instead of rounding it away.
  EXPECT_EQ(axon.cosa[3], 0.82f * std::cos(rad(90.0f)));
  EXPECT_LT(std::fabs(axon.cosa[3]), 1e-7f);
  // The isometric z axis: about 0, 0.82 (the tiny cosine carried through).
  const Pt p = project(0, 0, 1);
  EXPECT_EQ(p.x, axon.cosa[3]);
  EXPECT_EQ(p.y, 0.82f);
}

TEST(Axonometric, GeneralTypeKeepsWhatIsPassedAndPresetsOverwriteIt) {
  Console con;
  defaults(con, 1);
  float aa[3] = {45.0f, 180.0f, 90.0f}, red[3] = {0.0f, 1.0f, 1.0f};
  int itype = 1;
  saxono2(aa, red, itype, 1);
  EXPECT_EQ(uaxon.au[1], 45.0f);
  EXPECT_EQ(uaxon.redu[1], 0.0f);
  // A reduction of 0 flattens its axis to the origin.
  Pt p = project(5, 0, 0);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  // Mode 1 with type 5 stores the trimetric values whatever was passed.
  itype = 5;
  saxono2(aa, red, itype, 1);
  EXPECT_EQ(itype, 5);
  const float want_aa[3] = {30.0f, 165.0f, 90.0f}, want_red[3] = {0.65f, 0.86f, 0.92f};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(aa[k], want_aa[k]);
    EXPECT_EQ(red[k], want_red[k]);
    EXPECT_EQ(uaxon.au[k + 1], want_aa[k]);
    EXPECT_EQ(uaxon.redu[k + 1], want_red[k]);
  }
  // Mode 3 loads the stored values and presents them as the general type.
  float la[3], lr[3];
  int lt = 4;
  // lt comes in as 4 and must come back as 1; la[1] is the Oy angle of type 5, stored by the
  // previous call.
  saxono2(la, lr, lt, 3);
  EXPECT_EQ(lt, 1);
  EXPECT_EQ(la[1], 165.0f);
  EXPECT_EQ(con.text(), "");
}

TEST(Axonometric, SumsAreTakenLeftToRight) {
  Console con;
  defaults(con, 1);
  axonometric_general({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  // (1e8 + 1) - 1e8 = 0 in single precision; any other order gives 1.
  const Pt p = project(1e8f, 1.0f, -1e8f);
  EXPECT_EQ(p.x, 0.0f);
}

TEST(Axonometric, ExtremeValuesAreFlaggedNeverNonFinite) {
  Console con;
  defaults(con, 1);
  // 3e38 times 10 overflows float, so the sum cannot be represented and the point must be refused
  // with zeros.
  axonometric_general({0.0f, 0.0f, 0.0f}, {3e38f, 3e38f, 1.0f});
  const Pt p = project(10.0f, 10.0f, 0.0f);
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Pt q = project(nan, 0.0f, 0.0f);
  EXPECT_FALSE(q.ok);
  EXPECT_EQ(q.x, 0.0f);
}

// ---------------------------------------------------------------- natural perspective
TEST(NaturalPerspective, Defaults) {
  Console con;
  defaults(con, 2);
  // The default view point (-10, -10, 10) is sqrt(300) from the origin, and that is the default
  // distance.
  EXPECT_EQ(unape.d, std::sqrt(300.0f));
  EXPECT_EQ(nppf.d, unape.d);
  // ope = V + d e3: -10 + 17.3205 × 0.5 = -1.3397, and likewise for the other two components.
  EXPECT_NEAR(nape.ope[1], -1.3397f, 1e-4);
  EXPECT_NEAR(nape.ope[2], -18.6603f, 1e-4);
  EXPECT_NEAR(nape.ope[3], -2.2474f, 1e-4);
  // Azimuth and altitude default to -45: cos(-45°)cos(-45°) = 0.5, sin(-45°)cos(-45°) = -0.5,
  // sin(-45°) = -0.7071.
  EXPECT_NEAR(nape.ep(3, 1), 0.5f, 1e-6);
  EXPECT_NEAR(nape.ep(3, 2), -0.5f, 1e-6);
  EXPECT_NEAR(nape.ep(3, 3), -0.7071068f, 1e-6);
  const Pt o = project(0, 0, 0);
  EXPECT_TRUE(o.ok);
  EXPECT_NEAR(o.x, 34.6410f, 1e-3);
  EXPECT_NEAR(o.y, -17.3205f, 1e-3);
  // h = 2.4495: the origin lies at the depth d / h along the line of sight.
  const float w1 = -nape.ope[1] * nape.ep(1, 1) - nape.ope[2] * nape.ep(1, 2);
  // x / w1 = d / u3, where u3 = -V·e3 = 7.0711 and 17.3205 / 7.0711 = 2.4495.
  EXPECT_NEAR(o.x / w1, 2.4495f, 1e-4);
}

TEST(NaturalPerspective, ViewMatrixRowsAreOrthonormal) {
  Console con;
  float oepe[3] = {1.0f, 2.0f, 3.0f}, d = 4.0f, az = 33.0f, alt = 71.0f;
  // Mode 1 applies arbitrary angles silently; rows r and s of nape.ep must have dot product 1 when
  // r equals s and 0 otherwise, within 1e-6.
  snatper(az, alt, oepe, d, 1);
  for (int r = 1; r <= 3; ++r)
    for (int s = 1; s <= 3; ++s) {
      float dot = 0.0f;
      for (int j = 1; j <= 3; ++j) dot += nape.ep(r, j) * nape.ep(s, j);
      EXPECT_NEAR(dot, r == s ? 1.0f : 0.0f, 1e-6) << r << "," << s;
    }
}

// Double-precision pinhole: u = E (P - V), x = d u1 / u3, y = d u2 / u3.
void pinhole(double az, double alt, const double* V, double d, const double* P, double& x,
             double& y) {
  const double a1 = az * M_PI / 180, a2 = alt * M_PI / 180;
  // Row 1 is the horizontal picture axis, row 2 the picture's upward axis, row 3 the line of
  // sight; the angles are in degrees.
  const double E[3][3] = {{-std::sin(a1), std::cos(a1), 0},
                          {-std::cos(a1) * std::sin(a2), -std::sin(a1) * std::sin(a2),
                           std::cos(a2)},
                          {std::cos(a1) * std::cos(a2), std::sin(a1) * std::cos(a2),
                           std::sin(a2)}};
  double u[3];
  for (int i = 0; i < 3; ++i)
    u[i] = E[i][0] * (P[0] - V[0]) + E[i][1] * (P[1] - V[1]) + E[i][2] * (P[2] - V[2]);
  // A point at sight depth u3 = d keeps its offsets, which fixes the 1:1 plane.
  x = d * u[0] / u[2];
  y = d * u[1] / u[2];
}

TEST(NaturalPerspective, AgreesWithADoublePrecisionPinhole) {
  struct Setting {
    float az, alt, V[3], d;
  };
  // The settings cover negative and over-180 azimuths and a steep downward altitude.
  const Setting settings[] = {
      {-45.0f, -45.0f, {-10.0f, -10.0f, 10.0f}, 17.320509f},
      {30.0f, 10.0f, {-50.0f, -20.0f, 5.0f}, 8.0f},
      {200.0f, -80.0f, {3.0f, 4.0f, 100.0f}, 25.0f},
  };
  const double pts[][3] = {{0, 0, 0},   {1, 2, 3},    {-2.5, 0.5, -7}, {5, -3, 1},
                           {12, 7, -4}, {0.1, 0.2, -0.3}};
  Console con;
  for (const Setting& s : settings) {
    float az = s.az, alt = s.alt, V[3] = {s.V[0], s.V[1], s.V[2]}, d = s.d;
    snatper(az, alt, V, d, 1);
    int iproj = 2;
    // Without defaults() here, this call makes the natural perspective the current projection.
    sprojxyz(iproj, 1);
    const double Vd[3] = {s.V[0], s.V[1], s.V[2]};
    for (const auto& P : pts) {
      double x = 0, y = 0;
      pinhole(s.az, s.alt, Vd, s.d, P, x, y);
      const Pt p = project(static_cast<float>(P[0]), static_cast<float>(P[1]),
                           static_cast<float>(P[2]));
      ASSERT_TRUE(p.ok);
      // The tolerance is relative to the size of the image but never below an absolute 1e-5.
      const double scale = std::max(1.0, std::hypot(x, y));
      EXPECT_NEAR(p.x, x, 1e-5 * scale) << "az " << s.az << " P " << P[0];
      EXPECT_NEAR(p.y, y, 1e-5 * scale) << "az " << s.az << " P " << P[0];
    }
  }
}

TEST(NaturalPerspective, APointOnTheScalePlaneKeepsItsOffsets) {
  Console con;
  defaults(con, 2);
  // P = ope + 3 e1 - 2 e2 (e1, e2 the picture rows of the view matrix).
  float P[3];
  // Sight depth of this point is exactly d, so x = d × 3 / d and y = d × (-2) / d.
  for (int j = 1; j <= 3; ++j) P[j - 1] = nape.ope[j] + 3.0f * nape.ep(1, j) - 2.0f * nape.ep(2, j);
  const Pt p = project(P[0], P[1], P[2]);
  EXPECT_NEAR(p.x, 3.0f, 1e-5);
  EXPECT_NEAR(p.y, -2.0f, 1e-5);
}

TEST(NaturalPerspective, MovingTheViewPointMovesOpeAndKeepsTheMatrix) {
  Console con;
  defaults(con, 2);
  const Nape before = nape;
  float az = unape.azimuth, alt = unape.altitude, d = unape.d;
  float V[3] = {-10.0f + 4.0f, -10.0f, 10.0f - 1.0f};
  // The view matrix depends only on azimuth and altitude, so moving V by (4, 0, -1) moves ope = V
  // + d e3 by the same amount and leaves the matrix unchanged.
  snatper(az, alt, V, d, 1);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(nape.ep(i, j), before.ep(i, j));
  EXPECT_NEAR(nape.ope[1], before.ope[1] + 4.0f, 1e-5);
  EXPECT_EQ(nape.ope[2], before.ope[2]);
  EXPECT_NEAR(nape.ope[3], before.ope[3] - 1.0f, 1e-5);
}

TEST(NaturalPerspective, PointsBehindOrBesideTheViewerAreFlagged) {
  Console con;
  defaults(con, 2);
  // Looking along +X from Oe with d = 4 (every product exact): the plane of the view
  // point is X = 0.
  float az = 0, alt = 0, V[3] = {0, 0, 0}, d = 4;
  // With az = alt = 0, the sight frame is u = (Y, Z, X), so x = 4Y / X and y = 4Z / X; for (8, 2,
  // 1) that gives 1 and 0.5.
  snatper(az, alt, V, d, 1);
  float X[4] = {-5, 0, 8, 4}, Y[4] = {0, 3, 2, 1}, Z[4] = {0, 2, 1, -1};
  // Outputs start at 9 and the flags are mixed, so every entry must be written, whether it is
  // refused or projected.
  float xp[4] = {9, 9, 9, 9}, yp[4] = {9, 9, 9, 9};
  bool ok[4] = {true, true, false, false};
  projxyzn(xp, yp, X, Y, Z, 4, ok);
  // Behind the viewer and on its plane: flagged, outputs 0.
  for (int i : {0, 1}) {
    EXPECT_FALSE(ok[i]) << i;
    EXPECT_EQ(xp[i], 0.0f) << i;
    EXPECT_EQ(yp[i], 0.0f) << i;
  }
  // In front: at depth 8 halved, at depth 4 (the 1:1 plane) unchanged.
  EXPECT_TRUE(ok[2]);
  EXPECT_EQ(xp[2], 1.0f);
  EXPECT_EQ(yp[2], 0.5f);
  EXPECT_TRUE(ok[3]);
  EXPECT_EQ(xp[3], 1.0f);
  EXPECT_EQ(yp[3], -1.0f);
  // A caller that does not ask for the flags gets the same coordinates.
  float xq[4], yq[4];
  projxyzn(xq, yq, X, Y, Z, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(xq[i], xp[i]);
    EXPECT_EQ(yq[i], yp[i]);
  }
  // At the defaults, a point 5 units behind the viewer.
  defaults(con, 2);
  float B[3];
  // uoepe holds the stored view point; stepping 5 back along the line of sight puts B at depth -5.
  for (int j = 1; j <= 3; ++j) B[j - 1] = unape.uoepe[j] - 5.0f * nape.ep(3, j);
  const Pt b = project(B[0], B[1], B[2]);
  EXPECT_FALSE(b.ok);
  EXPECT_EQ(b.x, 0.0f);
  EXPECT_EQ(b.y, 0.0f);
}

TEST(NaturalPerspective, NothingNonFiniteNearTheFloatLimit) {
  Console con;
  const float big = 3.0e38f;
  const float pts[][3] = {{big, big, big},  {-big, big, 0},  {0, 0, -big},
                          {1e-38f, 0, 0},   {big, -big, big}, {0, 0, 0}};
  // View points at the float limit, near zero and far off, against points near the limit: results
  // must stay finite, and refused points must be 0.
  const float views[][3] = {{-10, -10, 10}, {big, big, big}, {1e-30f, 0, 0}, {-big, 0, big}};
  for (const auto& v : views) {
    float az = -45, alt = -45, V[3] = {v[0], v[1], v[2]}, d = 17.0f;
    snatper(az, alt, V, d, 1);
    int iproj = 2;
    sprojxyz(iproj, 1);
    for (const auto& P : pts) {
      const Pt p = project(P[0], P[1], P[2]);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << v[0] << " " << P[0];
      if (!p.ok) {
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.y, 0.0f);
      }
    }
  }
  // A distance of the float limit: every result still finite.
  float az = -45, alt = -45, V[3] = {-10, -10, 10}, d = big;
  snatper(az, alt, V, d, 1);
  for (const auto& P : pts) {
    const Pt p = project(P[0], P[1], P[2]);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(NaturalPerspective, ItemSevenSetsTheDistanceToTheViewPoint) {
  // Items 3, 4 and 5 answer 3, 4 and 0 for the view point, item 7 takes the distance from it to
  // Oe, sqrt(9 + 16) = 5, and 99 leaves the menu.
  Console con("3\n3\n4\n4\n5\n0\n7\n99\n");
  defaults(con, 2);
  float az = 0, alt = 0, V[3] = {0, 0, 0}, d = 0;
  snatper(az, alt, V, d, 2);
  EXPECT_EQ(d, 5.0f);
  EXPECT_EQ(unape.d, 5.0f);
  // nppf.d must follow unape.d after the menu as well.
  EXPECT_EQ(nppf.d, 5.0f);
  EXPECT_TRUE(con.says(
      "  Distance.....................6    5.00\n"
      "  Set scale 1:1 at Oe..........7    5.00\n"));
}

TEST(NaturalPerspective, ADistanceNotAboveZeroIsRefusedAndKept) {
  struct Case {
    const char* typed;
    const char* refused;
  };
  // Item 6 answered 0 or -3; item 7 with the view point at Oe.
  const Case cases[] = {
      {"6\n0\n99\n", " 0.00000    "},
      {"6\n-3\n99\n", "-3.00000    "},
      {"3\n0\n4\n0\n5\n0\n7\n99\n", " 0.00000    "},
  };
  for (const Case& k : cases) {
    Console con(k.typed);
    defaults(con, 2);
    float az = 0, alt = 0, V[3], d = 0;
    snatper(az, alt, V, d, 2);
    // Each refusal keeps the default sqrt(300), shown as 17.3205 in the message.
    EXPECT_EQ(unape.d, std::sqrt(300.0f)) << k.typed;
    EXPECT_EQ(d, unape.d);
    EXPECT_TRUE(con.says(" distance to 1:1 scale plane = " + std::string(k.refused) + "\n"
                         " d > 0 required\n"
                         " ==> d kept =  17.3205    \n"))
        << con.text();
    // The diagnostic names the routine that refused the distance.
    EXPECT_TRUE(con.says("subroutine   snatper    "));
  }
  // The silent modes given a distance not above 0 keep the stored one.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
    Console con;
    defaults(con, 2);
    float az = 10, alt = 20, V[3] = {1, 2, 3}, d = bad;
    // Silent mode 1 still prints the refusal, keeps d and writes it back, but applies the new
    // azimuth.
    snatper(az, alt, V, d, 1);
    EXPECT_EQ(unape.d, std::sqrt(300.0f));
    EXPECT_EQ(d, unape.d);
    EXPECT_EQ(unape.azimuth, 10.0f);
    EXPECT_TRUE(con.says(" d > 0 required\n"));
  }
}

// ---------------------------------------------------------------- orthogonal
TEST(Orthogonal, TheThreeViews) {
  Console con;
  defaults(con, 3);
  struct Case {
    int view;
    float x, y;
  };
  // View 3 gives (X, Y), view 1 gives (Y, Z), view 2 gives (X, Z); the point (1, 2, 3) shows which
  // coordinates are taken.
  for (const Case& k : {Case{3, 1, 2}, Case{1, 2, 3}, Case{2, 1, 3}}) {
    int v = k.view;
    sorthoproj(v, 1);
    const Pt p = project(1, 2, 3);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.x, k.x) << "view " << k.view;
    EXPECT_EQ(p.y, k.y) << "view " << k.view;
  }
  EXPECT_EQ(con.text(), "");
}

TEST(Orthogonal, AViewOutsideTheThreeIsResetToZ) {
  Console con;
  defaults(con, 3);
  int v = 8;
  // v is written back as 3, and the warning echoes the rejected 8.
  sorthoproj(v, 1);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(orthocom.iortho, 3);
  EXPECT_TRUE(con.says("  iortho =   8\n"
                       "  NO SUCH PROJECTION AVALAIBLE\n"
                       "  ==> RESETTING iortho =   3\n"));
  const Pt p = project(1, 2, 3);
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.0f);
}

// ---------------------------------------------------------------- choice and dispatch
TEST(Projection, NoPointsChangeNoOutput) {
  Console con;
  for (int iproj : {1, 2, 3}) {
    defaults(con, iproj);
    float X = 1, Y = 2, Z = 3, xp = 42, yp = 43;
    bool ok = false;
    // A count of 0 and a negative count leave the outputs and the flag untouched, in every
    // projection.
    projxyzn(&xp, &yp, &X, &Y, &Z, 0, &ok);
    projxyzn(&xp, &yp, &X, &Y, &Z, -3, &ok);
    EXPECT_EQ(xp, 42.0f);
    EXPECT_EQ(yp, 43.0f);
    EXPECT_FALSE(ok);
  }
}

TEST(Projection, SilentModesStoreAndReload) {
  Console con;
  defaults(con, 1);
  const Unape before = unape;
  int iproj = 2;
  // Switching to the natural perspective keeps its stored parameters.
  sprojxyz(iproj, 1);
  EXPECT_EQ(projcatype.iproj, 2);
  EXPECT_EQ(unape.d, before.d);
  EXPECT_EQ(unape.azimuth, before.azimuth);
  int got = 0;
  // Mode 3 reports the current projection without printing anything.
  sprojxyz(got, 3);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(projcatype.iproj, 2);
  EXPECT_EQ(con.text(), "");
}

TEST(Projection, StartUpSetsTheIsometricAxonometricProjection) {
  Console con;
  // The state starts away from the start-up values, so mode 5 must reset iproj, the axonometric
  // angles and iortho.
  projcatype.iproj = 3;
  float aa[3] = {1, 1, 1}, red[3] = {1, 1, 1};
  int it = 1;
  saxono2(aa, red, it, 1);
  int work = 7;
  sprojxyz(work, 5);
  EXPECT_EQ(work, 1);
  EXPECT_EQ(projcatype.iproj, 1);
  EXPECT_EQ(uaxon.au[2], 150.0f);
  EXPECT_EQ(uaxon.redu[3], 0.82f);
  EXPECT_EQ(orthocom.iortho, 3);
  const Pt p = project(1, 0, 0);
  // The start-up Ox image matches the type 4 preset coefficients.
  EXPECT_NEAR(p.x, 0.710141f, 2e-6);
  EXPECT_NEAR(p.y, 0.41f, 2e-6);
}

}  // namespace
