// Conversions between the coordinate layers and the user-to-cm set-ups.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "plot/plotopen.h"
#include "plot/primitives.h"
#include "plot/transforms.h"
#include "plot_fixture.h"

using namespace torvanik;
using torvanik::plottest::PlotTest;

namespace {

// Opens the plot file on the recording device. Mode 5 is the default, and the tests that use it
// expect a device scale of 28.35.
void open_plot(int mode = 5) {
  std::string name = "test.ps";
  plinit(name, mode);
}

// k is taken by value, so ssubplot writes into this copy and never into the caller's variable.
void select(int k) { ssubplot(k, 1); }

}  // namespace

using Transforms = PlotTest;

// cmtode is made non-zero so that any write would show. With a count of zero or below, none of the
// four conversions touches the outputs.
TEST_F(Transforms, CountBelowOneConvertsNothing) {
  float xo[2] = {7, 7}, yo[2] = {8, 8};
  const float xi[2] = {1, 2}, yi[2] = {3, 4};
  plt1blk.cmtode(1, 1) = plt1blk.cmtode(2, 2) = 2;
  for (int n : {0, -3}) {
    cm2de(xo, yo, xi, yi, n);
    cm2us(xo, yo, xi, yi, n);
    us2cm(xo, yo, xi, yi, n);
    us2de(xo, yo, xi, yi, n);
    EXPECT_EQ(xo[0], 7);
    EXPECT_EQ(yo[1], 8);
  }
}

TEST_F(Transforms, InPlaceEqualsSeparateAndRoundTrips) {
  int k = 3;
  ssubplot(k, 1);
  float xcm0 = 4, ycm0 = -2, xx = 0.5f, xy = 0.25f, yx = -0.75f, yy = 2;
  sus2cm1(xcm0, ycm0, xx, xy, yx, yy, 1);
  const float xi[3] = {1.5f, -7, 100}, yi[3] = {2, 3.25f, -40};
  float xs[3], ys[3];
  us2cm(xs, ys, xi, yi, 3);
  float xp[3] = {1.5f, -7, 100}, yp[3] = {2, 3.25f, -40};
  // Inputs and outputs are the same arrays here.
  us2cm(xp, yp, xp, yp, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(xp[i], xs[i]);
    EXPECT_EQ(yp[i], ys[i]);
    // Both outputs come from the old inputs: x' = 0.5x + 0.25y + 4.
    EXPECT_FLOAT_EQ(xs[i], 0.5f * xi[i] + 0.25f * yi[i] + 4);
    EXPECT_FLOAT_EQ(ys[i], -0.75f * xi[i] + 2 * yi[i] - 2);
  }
  cm2us(xp, yp, xp, yp, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(xp[i], xi[i], 1e-4f * (1 + std::fabs(xi[i])));
    EXPECT_NEAR(yp[i], yi[i], 1e-4f * (1 + std::fabs(yi[i])));
  }
}

// Offset (10,10) with identity maps (3,-4) to (13,6), and cm2us returns it exactly.
TEST_F(Transforms, OffsetTenTenIdentity) {
  int k = 1;
  ssubplot(k, 1);
  float xcm0 = 10, ycm0 = 10, xx = 1, xy = 0, yx = 0, yy = 1;
  sus2cm1(xcm0, ycm0, xx, xy, yx, yy, 1);
  float x = 3, y = -4;
  us2cm(&x, &y, &x, &y, 1);
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 6);
  cm2us(&x, &y, &x, &y, 1);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -4);
}

// Page to device is one transform shared by all subplots. At scale 20, (1,2) cm becomes (20,40) in
// subplots 1, 17 and 40. lengthcm2de scales a single length by the same factor.
TEST_F(Transforms, PageToDeviceWithScaleWhateverTheSubplot) {
  recdev::set_scale(20);
  open_plot();
  for (int k : {1, 17, 40}) {
    select(k);
    float x = 1, y = 2;
    cm2de(&x, &y, &x, &y, 1);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 40);
  }
  float l = 0;
  lengthcm2de(l, 0.02f);
  EXPECT_FLOAT_EQ(l, 0.02f * 20);
}

// Each subplot gets its own sus2cm3 set-up, with a reversed y range and iso alternating between 0
// and 1. The direct us2de must then match us2cm followed by cm2de to within 1e-3 in every subplot.
TEST_F(Transforms, UserToDeviceIsPageToDeviceAfterUserToPageInEverySubplot) {
  open_plot();
  // Give every subplot its own transform while the plot is open.
  for (int k = 1; k <= nsubplots; ++k) {
    select(k);
    float xcm0 = 1 + 0.1f * k, ycm0 = 2, xlcm = 10, ylcm = 5 + 0.25f * k;
    // The int -k converts to float on assignment.
    float xumin = -k, xumax = 3.0f * k, yumin = 1000, yumax = 0;
    int iso = k % 2;
    sus2cm3(xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax, iso, 1);
  }
  for (int k = 1; k <= nsubplots; ++k) {
    select(k);
    const float xu = 1.5f * k, yu = 250;
    float xa = xu, ya = yu, xb = xu, yb = yu;
    us2de(&xa, &ya, &xa, &ya, 1);
    us2cm(&xb, &yb, &xb, &yb, 1);
    cm2de(&xb, &yb, &xb, &yb, 1);
    EXPECT_NEAR(xa, xb, 1e-3f) << "subplot " << k;
    EXPECT_NEAR(ya, yb, 1e-3f) << "subplot " << k;
  }
}

// Trace of the set-up: x covers 0..6 over 12 cm, which is 2 cm per unit. y covers 100..0 over 8
// cm, which is -0.08 cm per unit. So (0,100) goes to (3,4) and (6,0) goes to (3+12, 4+8) =
// (15,12). Scaling by 28.35 gives the device values.
TEST_F(Transforms, RecordingDeviceSeesUserPointsThroughPageThenDevice) {
  // Set up with the plot closed, then open with mode 2: the refresh derives the
  // user-to-device transforms from the device's page-to-device transform.
  select(5);
  float xcm0 = 3, ycm0 = 4, xlcm = 12, ylcm = 8, xumin = 0, xumax = 6, yumin = 100, yumax = 0;
  int iso = 0;
  sus2cm3(xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax, iso, 1);
  recdev::set_scale(28.35f);
  open_plot(2);
  select(5);
  recdev::clear();
  const float xu[2] = {0, 6}, yu[2] = {100, 0};
  usline(xu, yu, 2);
  ASSERT_EQ(recdev::count("deline"), 1) << recdev::dump();
  const auto& c = recdev::calls().back();
  // (0,100) lands on (3,4) cm, (6,0) on (15,12) cm.
  EXPECT_NEAR(c.x[0], 3 * 28.35f, 1e-3f);
  EXPECT_NEAR(c.y[0], 4 * 28.35f, 1e-3f);
  EXPECT_NEAR(c.x[1], 15 * 28.35f, 1e-3f);
  EXPECT_NEAR(c.y[1], 12 * 28.35f, 1e-3f);
}

// The y range 1000..0 over 20 cm from ycm0 2 gives -0.02 cm per unit. Depth 0 lands at 22 cm and
// depth 500 at 12 cm. Device y decreases as depth grows, and cm2us takes 12 cm back to 500.
TEST_F(Transforms, ReversedLimitsReverseTheAxisEverywhere) {
  open_plot();
  select(2);
  float xcm0 = 2, ycm0 = 2, xlcm = 10, ylcm = 20, xumin = 0, xumax = 10, yumin = 1000, yumax = 0;
  int iso = 0;
  sus2cm3(xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax, iso, 1);
  float y[2] = {0, 500}, x[2] = {0, 0};
  us2cm(x, y, x, y, 2);
  EXPECT_FLOAT_EQ(y[0], 22);  // depth 0 at the top
  EXPECT_FLOAT_EQ(y[1], 12);
  float xd[2] = {0, 0}, yd[2] = {0, 500};
  us2de(xd, yd, xd, yd, 2);
  EXPECT_GT(yd[0], yd[1]);
  float xc = 0, yc = 12;
  cm2us(&xc, &yc, &xc, &yc, 1);
  EXPECT_NEAR(yc, 500, 1e-3f);
}

// With no subplot selected (isub 0), us2cm uses subplot 1's transform, so (1,1) becomes (1+5, 1+6)
// = (6,7).
TEST_F(Transforms, NoSubplotSelectedUsesSubplotOne) {
  plt1blk.us0tocm(1, 1) = 5;
  plt1blk.us0tocm(2, 1) = 6;
  plt1blk.ustocm[1](1, 1) = plt1blk.ustocm[1](2, 2) = 1;
  ASSERT_EQ(plt1blk.isub, 0);
  float x = 1, y = 1;
  us2cm(&x, &y, &x, &y, 1);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 7);
}

// Finite results beyond the device range are clamped to plus or minus devmax. Inputs that were not
// finite come out as NaN instead of being clamped. cm2de clamps in the same way.
TEST_F(Transforms, DeviceUnitsSaturateAndMarkNonFinitePoints) {
  open_plot();
  const float inf = std::numeric_limits<float>::infinity();
  const float big = 3.0e38f;
  float x[4] = {big, -big, inf, 1}, y[4] = {0, 0, 0, std::nanf("")};
  us2de(x, y, x, y, 4);
  EXPECT_EQ(x[0], devmax);   // overflow saturates
  EXPECT_EQ(x[1], -devmax);
  EXPECT_TRUE(std::isnan(x[2]));  // a point that was not finite is NaN, not a huge number
  EXPECT_TRUE(std::isnan(y[3]));
  float xc = big, yc = 0;
  cm2de(&xc, &yc, &xc, &yc, 1);
  EXPECT_EQ(xc, devmax);
}

// ------------------------------------------------------------------ set-ups

using Setups = PlotTest;

// Inter 5 stores the default (offset 10,10, identity) and writes it back into all six arguments
// without printing. Inter 3 returns the stored fields as they are, so the direct edit to 7 shows
// up. cm0tous keeps -10 because the edit did not rebuild the inverse.
TEST_F(Setups, Sus2cm1Inter5AndTheQuery) {
  select(4);
  float a = 99, b = 99, c = 99, d = 99, e = 99, f = 99;
  sus2cm1(a, b, c, d, e, f, 5);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(f, 1);
  float x = 0, y = 0;
  us2cm(&x, &y, &x, &y, 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(text(), "");  // silent
  // Query: returns the stored transform, stores nothing.
  float q[6] = {1, 2, 3, 4, 5, 6};
  plt1blk.us0tocm(1, 4) = 7;  // a change the query must report
  sus2cm1(q[0], q[1], q[2], q[3], q[4], q[5], 3);
  EXPECT_EQ(q[0], 7);
  EXPECT_EQ(q[1], 10);
  EXPECT_EQ(plt1blk.cm0tous(1, 4), -10);  // no derivation ran
}

// Inter 7 sets the default in all 40 subplots, including the two changed earlier. It rebuilds the
// inverse and the device-side transform for each, and keeps subplot 9 selected.
TEST_F(Setups, Sus2cm1Inter7GivesAllSubplotsTheDefault) {
  open_plot();
  select(9);
  // Disturb two subplots first.
  for (int k : {1, 40}) {
    select(k);
    float a = 1, b = 2, c = 3, d = 0, e = 0, f = 4;
    sus2cm1(a, b, c, d, e, f, 1);
  }
  select(9);
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  sus2cm1(a, b, c, d, e, f, 7);
  EXPECT_EQ(plt1blk.isub, 9);
  for (int k = 1; k <= nsubplots; ++k) {
    EXPECT_EQ(plt1blk.us0tocm(1, k), 10) << k;
    EXPECT_EQ(plt1blk.ustocm[k](2, 2), 1) << k;
    EXPECT_EQ(plt1blk.cm0tous(1, k), -10) << k;
    EXPECT_EQ(plt1blk.cmtous[k](1, 1), 1) << k;
    EXPECT_FLOAT_EQ(plt1blk.us0tode(2, k), 10 * 28.35f) << k;
    EXPECT_FLOAT_EQ(plt1blk.ustode[k](1, 1), 28.35f) << k;
  }
}

// sus2cm2 picks the offset so that the user point (xu0,yu0) lands on (xcm0,ycm0). With identity,
// (5,5) to (10,10) gives offset 5, so (0,0) maps to (5,5). With a general matrix, (-2,7) still
// lands on (3,4).
TEST_F(Setups, Sus2cm2UserPointLandsOnCmPoint) {
  select(1);
  float xcm0 = 10, ycm0 = 10, xu0 = 5, yu0 = 5, xx = 1, xy = 0, yx = 0, yy = 1;
  sus2cm2(xcm0, ycm0, xu0, yu0, xx, xy, yx, yy, 1);
  float x[2] = {5, 0}, y[2] = {5, 0};
  us2cm(x, y, x, y, 2);
  EXPECT_EQ(x[0], 10);
  EXPECT_EQ(y[0], 10);
  EXPECT_EQ(x[1], 5);
  EXPECT_EQ(y[1], 5);
  // A general matrix: the reference point still lands on its cm point.
  float c0 = 3, c1 = 4, u0 = -2, u1 = 7, m11 = 0.5f, m12 = 2, m21 = -1, m22 = 0.25f;
  sus2cm2(c0, c1, u0, u1, m11, m12, m21, m22, -1);  // -1 acts like 1
  float px = -2, py = 7;
  us2cm(&px, &py, &px, &py, 1);
  EXPECT_FLOAT_EQ(px, 3);
  EXPECT_FLOAT_EQ(py, 4);
  float q[8];
  // Inter 3 overwrites all eight arguments with the stored values, so q needs no initial values.
  sus2cm2(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], 3);
  EXPECT_EQ(q[0], 3);
  EXPECT_EQ(q[2], -2);
  EXPECT_EQ(q[3], 7);
  EXPECT_EQ(q[5], 2);
}

// The cases give sx = xlcm/(xumax-xumin), sy = ylcm/(yumax-yumin) and an offset that puts
// (xumin,yumin) on (xcm0,ycm0). With iso 1, the larger magnitude is reduced to the smaller and
// each sign is kept. Trace of the depth case: sx = 5/10 = 0.5 and sy = 20/(0-1000) = -0.02, so iso
// makes sx 0.02. Then oy = 1+0.02*1000 = 21 and ox = 1.
TEST_F(Setups, Sus2cm3ScaleRule) {
  struct Case {
    float xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax;
    int iso;
    float sx, sy, ox, oy;
  } cases[] = {
      // defaults: 0.75 cm per unit both ways, offset (9.5, 9.5)
      {2, 2, 15, 15, -10, 10, -10, 10, 1, 0.75f, 0.75f, 9.5f, 9.5f},
      // equal scales reduce x from 1 to 0.5
      {0, 0, 10, 10, 0, 10, 0, 20, 1, 0.5f, 0.5f, 0, 0},
      // the same without equal scales
      {0, 0, 10, 10, 0, 10, 0, 20, 0, 1, 0.5f, 0, 0},
      // isoxy 2 behaves as 0
      {0, 0, 10, 10, 0, 10, 0, 20, 2, 1, 0.5f, 0, 0},
      // a reversed depth axis: sx becomes 0.02, sy stays -0.02
      {1, 1, 5, 20, 0, 10, 1000, 0, 1, 0.02f, -0.02f, 1, 21},
      // equal magnitudes: both unchanged (signs kept)
      {0, 0, 10, 10, 10, 0, 0, 10, 1, -1, 1, 10, 0},
  };
  select(6);
  for (const Case& c : cases) {
    float a = c.xcm0, b = c.ycm0, xl = c.xlcm, yl = c.ylcm, x0 = c.xumin, x1 = c.xumax,
          y0 = c.yumin, y1 = c.yumax;
    int iso = c.iso;
    sus2cm3(a, b, xl, yl, x0, x1, y0, y1, iso, 1);
    EXPECT_FLOAT_EQ(plt1blk.ustocm[6](1, 1), c.sx);
    EXPECT_FLOAT_EQ(plt1blk.ustocm[6](2, 2), c.sy);
    EXPECT_EQ(plt1blk.ustocm[6](1, 2), 0);
    EXPECT_EQ(plt1blk.ustocm[6](2, 1), 0);
    EXPECT_FLOAT_EQ(plt1blk.us0tocm(1, 6), c.ox);
    EXPECT_FLOAT_EQ(plt1blk.us0tocm(2, 6), c.oy);
    // the stored box is the one given, whatever the reduction
    EXPECT_EQ(plt1blk.cmaxlength(1, 6), c.xlcm);
    EXPECT_EQ(plt1blk.isoxy[6], c.iso);
  }
  // Defaults example: (-10,-10) on (2,2) and (10,10) on (17,17).
  float a = 0, b = 0, xl = 0, yl = 0, x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int iso = 0;
  sus2cm3(a, b, xl, yl, x0, x1, y0, y1, iso, 5);
  float x[2] = {-10, 10}, y[2] = {-10, 10};
  us2cm(x, y, x, y, 2);
  EXPECT_EQ(x[0], 2);
  EXPECT_EQ(y[0], 2);
  EXPECT_EQ(x[1], 17);
  EXPECT_EQ(y[1], 17);
}

// sus2cm3 keeps its own copy of the box, limits and iso, apart from the transform. The inter 3
// query returns them after sus2cm1 has replaced the transform, and it sets qi back to the stored
// 0.
TEST_F(Setups, Sus2cm3QueryOutlivesALaterSus2cm1) {
  select(8);
  float a = 1, b = 2, xl = 3, yl = 4, x0 = 5, x1 = 6, y0 = 7, y1 = 9;
  int iso = 0;
  sus2cm3(a, b, xl, yl, x0, x1, y0, y1, iso, 1);
  float c[6] = {10, 10, 1, 0, 0, 1};
  sus2cm1(c[0], c[1], c[2], c[3], c[4], c[5], 1);
  float q[8] = {};
  int qi = 7;
  sus2cm3(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], qi, 3);
  const float want[8] = {1, 2, 3, 4, 5, 6, 7, 9};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q[i], want[i]) << i;
  EXPECT_EQ(qi, 0);
  // ... while the transform in force is sus2cm1's.
  EXPECT_EQ(plt1blk.us0tocm(1, 8), 10);
}

// A zero x range (4 to 4) prints a warning and refuses the set-up. The transform, its inverse and
// the stored extremes keep the earlier values; usextr still holds the old 0, not the refused 4.
TEST_F(Setups, Sus2cm3ZeroUserRangeKeepsTheTransform) {
  select(3);
  float a = 2, b = 2, xl = 10, yl = 10, x0 = 0, x1 = 10, y0 = 0, y1 = 10;
  int iso = 0;
  sus2cm3(a, b, xl, yl, x0, x1, y0, y1, iso, 1);
  const Plt1blk before = plt1blk;
  typed("\n");  // the pause of the warning
  float c = 2, d = 2, e = 10, f = 10, g = 4, h = 4, i = 0, j = 10;
  sus2cm3(c, d, e, f, g, h, i, j, iso, 1);
  EXPECT_TRUE(says("WARNING")) << text();
  EXPECT_TRUE(says("no x user range")) << text();
  EXPECT_EQ(plt1blk.ustocm[3](1, 1), before.ustocm[3](1, 1));
  EXPECT_EQ(plt1blk.us0tocm(1, 3), before.us0tocm(1, 3));
  EXPECT_EQ(plt1blk.usextr[3](1, 1), 0);  // nothing of the refused set-up stored
  EXPECT_TRUE(std::isfinite(plt1blk.cmtous[3](1, 1)));
}

// The answers are y, then 3 for the first value, four empty lines that keep b, c, d and e, and 2
// for the last value.
TEST_F(Setups, EvenModesRunTheDialogue) {
  select(2);
  // inter 8 acts like 0: the caller's values are shown, then asked.
  typed("y\n3\n\n\n\n\n2\n");
  float a = 1, b = 1, c = 1, d = 0, e = 0, f = 1;
  sus2cm1(a, b, c, d, e, f, 8);
  EXPECT_TRUE(says("mus2cm1")) << text();
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(f, 2);
  EXPECT_EQ(plt1blk.us0tocm(1, 2), 3);
  EXPECT_EQ(plt1blk.ustocm[2](2, 2), 2);
}

// Inter 6 runs the dialogue once for each of the 40 subplots, showing the defaults. "n" keeps
// them, so subplot 39 has offset 10, while subplot 40 takes 5. The selection stays at 12.
TEST_F(Setups, Inter6RunsTheDialogueOncePerSubplot) {
  std::string answers;
  for (int k = 1; k <= nsubplots; ++k) answers += (k == 40 ? "y\n5\n\n\n\n\n\n" : "n\n");
  typed(answers);
  select(12);
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  sus2cm1(a, b, c, d, e, f, 6);
  std::string s = text();
  int heads = 0;
  for (std::size_t p = s.find("mus2cm1"); p != std::string::npos; p = s.find("mus2cm1", p + 1))
    ++heads;
  EXPECT_EQ(heads, 40);
  EXPECT_EQ(plt1blk.us0tocm(1, 39), 10);
  EXPECT_EQ(plt1blk.us0tocm(1, 40), 5);
  EXPECT_EQ(plt1blk.isub, 12);
}

// Inters 4 and 5 set only the selected subplot; 6 and 7 set all of them. Even inters also run the
// dialogue, and the empty answers keep the defaults. Subplot 30 shows whether the other subplots
// were touched: if not, it keeps offset 1 and diagonal 3. The expected inverse is 1/diag and the
// device value is 28.35 times diag.
TEST_F(Setups, EveryModeOfTheThreeSetUps) {
  // Runs one set-up routine (1, 2 or 3) with the given inter on the values v.
  auto run = [](int which, float* v, int& iso, int inter) {
    if (which == 1) sus2cm1(v[0], v[1], v[2], v[3], v[4], v[5], inter);
    if (which == 2) sus2cm2(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], inter);
    if (which == 3) sus2cm3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], iso, inter);
  };
  // The default transform of each routine: offset and diagonal.
  const float defoff[4][2] = {{0, 0}, {10, 10}, {10, 10}, {9.5f, 9.5f}};
  // Index 0 is padding so that which can index the tables directly.
  const float defdiag[4] = {0, 1, 1, 0.75f};
  std::string s;
  for (int which = 1; which <= 3; ++which) {
    for (int inter : {4, 5, 6, 7}) {
      std::string name = "m.ps";
      // Opens the plot only once across the iterations, so the device-side checks always use scale
      // 28.35.
      if (!iocom.lplotopen) plinit(name, 5);
      select(11);
      // Disturb subplots 11 and 30 first.
      for (int k : {11, 30}) {
        select(k);
        float c[6] = {1, 2, 3, 0, 0, 4};
        sus2cm1(c[0], c[1], c[2], c[3], c[4], c[5], 1);
      }
      select(11);
      const bool all = inter >= 6;
      const bool asks = inter % 2 == 0;
      const int n = all ? nsubplots : 1;
      // Gives each dialogue two empty answers.
      typed(asks ? std::string(static_cast<std::size_t>(n) * 2, '\n') : "");
      out.str("");
      float v[8] = {};
      int iso = 0;
      run(which, v, iso, inter);
      for (int k : {11, 30}) {
        const bool touched = k == 11 || all;
        const float off = touched ? defoff[which][0] : 1;
        const float diag = touched ? defdiag[which] : 3;
        EXPECT_FLOAT_EQ(plt1blk.us0tocm(1, k), off) << which << " " << inter << " " << k;
        EXPECT_FLOAT_EQ(plt1blk.ustocm[k](1, 1), diag) << which << " " << inter << " " << k;
        EXPECT_FLOAT_EQ(plt1blk.cmtous[k](1, 1), 1 / diag) << which << " " << inter;
        EXPECT_FLOAT_EQ(plt1blk.ustode[k](1, 1), 28.35f * diag) << which << " " << inter;
      }
      EXPECT_EQ(plt1blk.isub, 11);
      const char* dlg[] = {"", "mus2cm1", "mus2cm2", "mus2cm3"};
      s = text();
      int heads = 0;
      for (auto p = s.find(dlg[which]); p != std::string::npos; p = s.find(dlg[which], p + 1))
        ++heads;
      EXPECT_EQ(heads, asks ? n : 0) << which << " " << inter;
    }
    // inter 2: the stored values are shown and stored again (answer no).
    select(11);
    float c[8] = {};
    int iso = 0;
    run(which, c, iso, 3);
    typed("n\n");
    float v[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int viso = -1;
    run(which, v, viso, 2);
    for (int i = 0; i < (which == 1 ? 6 : 8); ++i) EXPECT_EQ(v[i], c[i]) << which << " " << i;
    EXPECT_EQ(viso, which == 3 ? iso : -1);
  }
}

// Inter -1 stores the caller's values without printing. sus2cm2 and sus2cm3 then replace the
// transform in turn. After that, inter 3 queries on an open plot change no byte of the block,
// write nothing and call no device routine.
TEST_F(Setups, NegativeModeIsSilentWithCallersValuesAndQueryLeavesAnOpenPlotAlone) {
  open_plot();
  select(9);
  out.str("");
  // inter -1 acts like 1: the caller's values are stored as given, no dialogue.
  float v1[6] = {3, 4, 2, 1, 0.5f, 2};
  sus2cm1(v1[0], v1[1], v1[2], v1[3], v1[4], v1[5], -1);
  EXPECT_EQ(plt1blk.us0tocm(1, 9), 3);
  EXPECT_EQ(plt1blk.us0tocm(2, 9), 4);
  EXPECT_EQ(plt1blk.ustocm[9](1, 2), 1);    // xy
  EXPECT_EQ(plt1blk.ustocm[9](2, 1), 0.5f);  // yx
  EXPECT_FLOAT_EQ(plt1blk.ustode[9](1, 2), 28.35f);
  float v2[8] = {10, 10, 5, 5, 1, 0, 0, 1};
  sus2cm2(v2[0], v2[1], v2[2], v2[3], v2[4], v2[5], v2[6], v2[7], -1);
  float x = 0, y = 0;
  us2cm(&x, &y, &x, &y, 1);  // the user point (0, 0) lands on (5, 5) cm
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
  float v3[8] = {1, 1, 10, 10, 0, 10, 0, 20};
  int iso = 0;
  sus2cm3(v3[0], v3[1], v3[2], v3[3], v3[4], v3[5], v3[6], v3[7], iso, -1);
  EXPECT_EQ(plt1blk.ustocm[9](1, 1), 1);
  EXPECT_EQ(plt1blk.ustocm[9](2, 2), 0.5f);
  EXPECT_EQ(text(), "");
  // inter 3 with the plot open: the stored values come back, nothing changes,
  // nothing is written and the device hears nothing.
  const Plt1blk before = plt1blk;
  recdev::clear();
  float q1[6] = {};
  sus2cm1(q1[0], q1[1], q1[2], q1[3], q1[4], q1[5], 3);
  EXPECT_EQ(q1[0], 1);  // the transform in force: sus2cm3's, offset (1, 1)
  EXPECT_EQ(q1[2], 1);
  EXPECT_EQ(q1[5], 0.5f);
  float q2[8] = {};
  // sus2cm2 reports the reference point and matrix now in force.
  sus2cm2(q2[0], q2[1], q2[2], q2[3], q2[4], q2[5], q2[6], q2[7], 3);
  // sus2cm3 rewrote the reference point that sus2cm2 shares with it: its
  // minimum corner (1, 1) cm and the user minimum (0, 0).
  EXPECT_EQ(q2[0], 1);
  EXPECT_EQ(q2[1], 1);
  EXPECT_EQ(q2[2], 0);
  EXPECT_EQ(q2[3], 0);
  EXPECT_EQ(q2[4], 1);     // xx
  EXPECT_EQ(q2[7], 0.5f);  // yy
  float q3[8] = {};
  int qiso = 7;
  sus2cm3(q3[0], q3[1], q3[2], q3[3], q3[4], q3[5], q3[6], q3[7], qiso, 3);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q3[i], v3[i]) << i;
  EXPECT_EQ(qiso, 0);
  EXPECT_EQ(std::memcmp(&before, &plt1blk, sizeof(Plt1blk)), 0);
  EXPECT_EQ(recdev::calls().size(), 0u);
  EXPECT_EQ(text(), "");
}
