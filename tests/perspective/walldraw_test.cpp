// The wall drawing of one PLOT, through the recording device. Subplot 1 maps user
// units to device units one to one, so with the orthogonal view along z the drawn
// x, y are the wall's X and Y themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console_capture.h"
#include "numeric/angles.h"
#include "perspective/projection.h"
#include "perspective/wallplot.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "plot_records.h"
#include "recdev/recdev.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

using namespace torvanik;

namespace {

using recdev::Call;

const float kHr = 25.0825f / 2.0f;

class WallDraw : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    trigoset();
    splotattributes(5);
    swellparam(5);
    wellplot = Wellplot{true, 2, 4};
    wallplot2(5);
    int iproj = 0;
    sprojxyz(iproj, 5);
    view(3);
    int id = 0;
    wdtype(id, 5);
    id = 100;
    wdtype(id, 1);
    recdev::set_scale(1.0f);
    int isub = 1;
    ssubplot(isub, 1);
    float c0 = 0, c1 = 0, u0 = 0, u1 = 0, m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    sus2cm2(c0, c1, u0, u1, m11, m12, m21, m22, 1);
    std::string name = padcut("wall.ps", 40);
    plinit(name, 2);
    // Only what a test switches on is drawn.
    Wallplotpar& p = wallplotpar;
    p.lcurvein = p.lcurveout = p.lvectors = p.loutpoints = p.ldrilled = p.lframe = false;
    take();
    recdev::clear();
  }
  void TearDown() override { recdev::reset(); }

  static void view(int iortho) {
    int iproj = 3;
    sprojxyz(iproj, 1);
    sorthoproj(iortho, 1);
  }
  // Rows of type 100: depth, P1Az, C1, C2.
  static void rows(const std::vector<std::vector<float>>& r) {
    welldat.ndat = static_cast<int>(r.size());
    for (std::size_t i = 0; i < r.size(); ++i)
      for (int j = 0; j < 4; ++j) welldat.rwd1(static_cast<int>(i) + 1, j + 1) = r[i][j];
  }
  static std::vector<Call> lines(int colour) {
    std::vector<Call> v;
    for (const Call& c : recdev::calls())
      if (c.op == "deline" && c.linecolor == colour) v.push_back(c);
    return v;
  }
  static std::vector<Call> texts(int just) {
    std::vector<Call> v;
    for (const Call& c : recdev::calls())
      if (c.op == "detext2" && c.just == just) v.push_back(c);
    return v;
  }
  // The caption lines drawn (right-justified), trimmed.
  static std::vector<std::string> captions() {
    std::vector<std::string> v;
    for (const Call& c : texts(-3)) v.push_back(std::string(trimmed(c.text)));
    return v;
  }
  static void all_finite() {
    for (const Call& c : recdev::calls()) {
      for (float x : c.x) ASSERT_TRUE(std::isfinite(x)) << c.op;
      for (float y : c.y) ASSERT_TRUE(std::isfinite(y)) << c.op;
    }
  }
};

void expect_point(const Call& c, int k, float x, float y) {
  EXPECT_NEAR(c.x[k], x, 1e-4f) << "point " << k;
  EXPECT_NEAR(c.y[k], y, 1e-4f) << "point " << k;
}

TEST_F(WallDraw, HalfTurnsPlotAnglesAndOnePolylinePerRun) {
  rows({{0, 170, 30, 28}, {1, 175, 30, 28}, {2, 185, 30, 28}, {3, 190, 30, 28}});
  wallplotpar.lcurvein = true;
  wallplotdraw(100);
  const int want_half[4] = {0, 0, 1, 1};
  const float want_deg[4] = {170, 175, 5, 10};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(welldat.iwd1(i, 1), want_half[i - 1]);
    EXPECT_FLOAT_EQ(welldat.rwd1(i, 9), rad(want_deg[i - 1]));
  }
  const auto curves = lines(2);
  ASSERT_EQ(curves.size(), 2u);
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(curves[run].n, 2);
    for (int k = 0; k < 2; ++k) {
      const float t = rad(want_deg[2 * run + k]);
      expect_point(curves[run], k, kHr * std::cos(t), -kHr * std::sin(t));
    }
  }
  EXPECT_TRUE(says(" |    1|    2|     0.0|     1.0|regular     |\n"
                   " |    3|    4|     2.0|     3.0|regular     |\n"));
  EXPECT_TRUE(says(" |index|index|   depth|   depth|        loop|\n"
                   " |initl|final|   initl|   final|        type|\n"));
}

// A row whose depth or P1Az is unknown (not a finite number) is in no run of the wall: it
// opens no run of its own and no depth of the run table is unknown. Row 3 (depth NaN) would
// open the half-turn run of rows 3 to 5, and row 6 (P1Az NaN, of no half-turn) sat alone.
TEST_F(WallDraw, UnknownRowsAreInNoRun) {
  const float nan = std::nanf("");
  rows({{0, 170, 30, 28}, {1, 175, 30, 28}, {nan, 185, 30, 28}, {3, 190, 30, 28},
        {4, 195, 30, 28}, {5, nan, 30, 28}, {6, 200, 30, 28}, {7, 205, 30, 28}});
  wallplotpar.lcurvein = true;
  wallplotdraw(100);
  EXPECT_TRUE(says(" |    1|    2|     0.0|     1.0|regular     |\n"
                   " |    4|    5|     3.0|     4.0|regular     |\n"
                   " |    7|    8|     6.0|     7.0|regular     |\n"
                   " -------------------------------------------\n"))
      << text();
  const auto curves = lines(2);
  ASSERT_EQ(curves.size(), 3u);
  for (const Call& c : curves) EXPECT_EQ(c.n, 2);
  all_finite();
}

// An azimuth that is not finite (P1Az, or P1Az + 90 for caliper 2) has no half turn: no
// index is computed from it (an infinity would make one the least int), its plot angle is
// unknown, and its row is in no run.
TEST_F(WallDraw, UnknownAzimuthHasNoHalfTurn) {
  const float inf = std::numeric_limits<float>::infinity();
  for (int caliper : {1, 2}) {
    for (float az : {-inf, inf, std::nanf(""), -std::nanf("")}) {
      SCOPED_TRACE(std::to_string(caliper) + " " + std::to_string(az));
      recdev::clear();
      take();
      rows({{0, 10, 30, 28}, {1, 20, 30, 28}, {2, az, 30, 28}, {3, 30, 30, 28}});
      wallplotpar.icaliper = caliper;
      wallplotpar.lcurvein = true;
      wallplotdraw(100);
      EXPECT_EQ(welldat.iwd1(3, 1), 0);
      EXPECT_TRUE(std::isnan(welldat.rwd1(3, 9)));
      EXPECT_EQ(welldat.iwd1(4, 1), 0);
      EXPECT_TRUE(says(" |    1|    2|     0.0|     1.0|regular     |\n"
                       " |    4|    4|     3.0|     3.0|single point|\n"))
          << text();
      all_finite();
    }
  }
}

TEST_F(WallDraw, WallAzimuthFoldsIntoOneHalfTurn) {
  struct Case {
    int caliper;
    float p1az;
    int half;
    float deg;
  };
  const Case cases[] = {{2, 100, 1, 10},  {1, -10, -1, 170}, {1, -180, -2, 180},
                        {1, 360, 2, 0},    {1, 180, 1, 0},    {2, -100, -1, 170}};
  for (const Case& k : cases) {
    rows({{0, k.p1az, 30, 28}});
    wallplotpar.icaliper = k.caliper;
    wallplotpar.lcurvein = true;
    wallplotdraw(100);
    EXPECT_EQ(welldat.iwd1(1, 1), k.half) << k.p1az;
    EXPECT_FLOAT_EQ(welldat.rwd1(1, 9), rad(k.deg)) << k.p1az;
  }
}

TEST_F(WallDraw, InAndOutPointsVectorsAndOutPoints) {
  rows({{0, 30, 30, 20}});
  const float t = rad(30.0f), ro = 30.0f - kHr;
  Wallplotpar& p = wallplotpar;
  p.lcurvein = p.lcurveout = p.lvectors = true;
  wallplotdraw(100);
  auto l = lines(2);
  // One-point polylines of the one-row run (in, out), then the vector out -> in.
  ASSERT_EQ(l.size(), 3u);
  ASSERT_EQ(l[0].n, 1);
  expect_point(l[0], 0, kHr * std::cos(t), -kHr * std::sin(t));
  ASSERT_EQ(l[1].n, 1);
  expect_point(l[1], 0, ro * std::cos(t), -ro * std::sin(t));
  ASSERT_EQ(l[2].n, 2);
  expect_point(l[2], 0, ro * std::cos(t), -ro * std::sin(t));
  expect_point(l[2], 1, kHr * std::cos(t), -kHr * std::sin(t));
  EXPECT_TRUE(says("|single point|"));
  // Vectors off, out points on: a segment of length zero at the out point.
  recdev::clear();
  p.lcurvein = p.lcurveout = p.lvectors = false;
  p.loutpoints = true;
  wallplotdraw(100);
  l = lines(2);
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].n, 2);
  expect_point(l[0], 0, ro * std::cos(t), -ro * std::sin(t));
  expect_point(l[0], 1, ro * std::cos(t), -ro * std::sin(t));
  EXPECT_FALSE(says("|single point|\n |"));  // no loop table without curves
}

TEST_F(WallDraw, SaturationMarks) {
  rows({{0, 0, 37, 20}, {1, 0, 30, 20}, {2, 0, 38, 20}});
  Wallplotpar& p = wallplotpar;
  struct Case {
    int icsat;
    bool in, out;
    int symbols;
    int col2_row2;  // iwd1 column 2 of row 2 after the step (preset 77)
  };
  // Csat 1: rows at or above C1sat (37) marked; 2: the others; 0: none, column kept;
  // only the inner curve: no marks, column kept.
  const Case cases[] = {{1, false, true, 2, 0}, {2, false, true, 1, 0},
                        {0, false, true, 0, 77}, {1, true, false, 0, 77}};
  for (const Case& k : cases) {
    for (int i = 1; i <= 3; ++i) welldat.iwd1(i, 2) = 77;
    recdev::clear();
    p.icsat = k.icsat;
    p.lcurvein = k.in;
    p.lcurveout = k.out;
    wallplotdraw(100);
    EXPECT_EQ(recdev::count("depolygon"), k.symbols) << "csat " << k.icsat;
    EXPECT_EQ(welldat.iwd1(2, 2), k.col2_row2) << "csat " << k.icsat;
  }
  EXPECT_EQ(welldat.iwd1(1, 2), 77);
  // The marks lie on the out points (Csat 2: row 2 only).
  p.icsat = 2;
  p.lcurvein = false;
  p.lcurveout = true;
  recdev::clear();
  wallplotdraw(100);
  EXPECT_EQ(welldat.iwd1(1, 2), 1);
  EXPECT_EQ(welldat.iwd1(2, 2), 0);
  EXPECT_EQ(welldat.iwd1(3, 2), 1);
  for (const Call& c : recdev::calls()) {
    if (c.op != "depolygon") continue;
    float cx = 0;
    for (float x : c.x) cx += x;
    EXPECT_NEAR(cx / static_cast<float>(c.n), 30.0f - kHr, 0.1f);
    EXPECT_EQ(c.fillcolor, 2);
  }
}

TEST_F(WallDraw, DrilledHoleCirclesEveryKthWindowRow) {
  std::vector<std::vector<float>> r;
  for (int i = 1; i <= 130; ++i) r.push_back({static_cast<float>(i - 1), 0, 30, 30});
  rows(r);
  wellpara.ztop = 100.0f;
  wellpara.zbot = 124.0f;
  view(2);  // picture (X, Z): the circles show their depth
  wallplotpar.ldrilled = true;
  wallplotpar.nholeinc = 10;
  wallplotdraw(100);
  const auto c = lines(1);
  std::vector<Call> circles;
  for (const Call& k : c)
    if (k.n == 90) circles.push_back(k);
  ASSERT_EQ(circles.size(), 3u);
  const float depth[3] = {100, 110, 120};
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(circles[k].y[0], -depth[k] * 0.5f);
    EXPECT_NEAR(circles[k].x[0], kHr, 1e-4f);
    EXPECT_NEAR(circles[k].x[89], -kHr, 1e-4f);
  }
  // Azshift 30 turns the half circle: 30 to 210 degrees.
  recdev::clear();
  view(3);
  wallplotpar.azshift = 30.0f;
  wallplotdraw(100);
  const auto turned = lines(1);
  ASSERT_GE(turned.size(), 1u);
  ASSERT_EQ(turned[0].n, 90);
  expect_point(turned[0], 0, kHr * std::cos(rad(30.0f)), -kHr * std::sin(rad(30.0f)));
  expect_point(turned[0], 89, kHr * std::cos(rad(210.0f)), -kHr * std::sin(rad(210.0f)));
}

// The window that reaches the first known depth holds the rows of unknown Depth before it
// (they are counted with it); the wall counts nothing and begins at its first row of known
// Depth, from which its circles are stepped, as for the well without those rows.
TEST_F(WallDraw, DrilledHoleCirclesFromTheFirstKnownDepth) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<std::vector<float>> r = {{nan, 0, 30, 30}, {-inf, 0, 30, 30}};
  for (int i = 1; i <= 25; ++i) r.push_back({static_cast<float>(99 + i), 0, 30, 30});
  r.push_back({nan, 0, 30, 30});
  rows(r);
  wellpara.ztop = 90.0f;
  wellpara.zbot = 130.0f;
  view(2);
  wallplotpar.ldrilled = true;
  wallplotpar.nholeinc = 10;
  wallplotdraw(100);
  std::vector<Call> circles;
  for (const Call& k : lines(1))
    if (k.n == 90) circles.push_back(k);
  ASSERT_EQ(circles.size(), 3u);
  const float depth[3] = {100, 110, 120};
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(circles[k].y[0], -depth[k] * 0.5f);
  EXPECT_EQ(captions().at(0), "Depth init = 100.00 final = 124.00 inc = 1.00");
  all_finite();
}

TEST_F(WallDraw, DepthTicksAndLabels) {
  rows({{-1, 0, 30, 30}, {0, 0, 30, 30}, {5, 0, 30, 30}, {12.7f, 0, 30, 30}, {30, 0, 30, 30}});
  struct Case {
    float ztop, zbot;
    std::vector<std::string> labels;
  };
  const Case cases[] = {{0, 25, {"0", "10", "20"}}, {12.7f, 12.7f, {"12"}}, {-0.5f, 6, {"0"}}};
  for (const Case& k : cases) {
    recdev::clear();
    wellpara.ztop = k.ztop;
    wellpara.zbot = k.zbot;
    wallplotpar.lframe = true;
    wallplotdraw(100);
    for (int just : {-5, -7}) {
      const auto t = texts(just);
      ASSERT_EQ(t.size(), k.labels.size()) << k.ztop;
      for (std::size_t j = 0; j < t.size(); ++j) EXPECT_EQ(t[j].text, k.labels[j]);
    }
    // The ticks of both sides plus the 14 azimuth ticks.
    EXPECT_EQ(lines(1).size(), 2 * k.labels.size() + 14) << k.ztop;
  }
  // Side 1 on the X axis: the tick from 1.4 to 1.52 hole radii, label 1 unit beyond.
  wellpara.ztop = 0;
  wellpara.zbot = 5;
  recdev::clear();
  wallplotdraw(100);
  const auto l = lines(1);
  expect_point(l[0], 0, 1.4f * kHr, 0.0f);
  expect_point(l[0], 1, 1.52f * kHr, 0.0f);
  const auto t = texts(-5);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0].x[0], 1.52f * kHr + 1.0f, 1e-4f);
}

TEST_F(WallDraw, AzimuthTicksAlwaysFrameOffLeavesJustification) {
  rows({{0, 0, 30, 30}, {10, 0, 30, 30}});
  int just = 9;
  stextalign(just, 1);
  wallplotdraw(100);
  const auto l = lines(1);
  ASSERT_EQ(l.size(), 14u);
  // Top level: inward from 0.96 to 0.84 hole radii at 0, 30, ... 180 degrees.
  expect_point(l[0], 0, 0.96f * kHr, 0.0f);
  expect_point(l[0], 1, 0.84f * kHr, 0.0f);
  expect_point(l[6], 0, -0.96f * kHr, -0.96f * kHr * std::sin(rad(180.0f)));
  // Bottom level: outward from 1.04 to 1.16.
  expect_point(l[7], 0, 1.04f * kHr, 0.0f);
  expect_point(l[7], 1, 1.16f * kHr, 0.0f);
  EXPECT_TRUE(texts(-5).empty());
  int after = 0;
  stextalign(after, 3);
  EXPECT_EQ(after, 9);
}

TEST_F(WallDraw, AttributesComeBackTextAngleZero) {
  rows({{0, 0, 38, 30}, {10, 40, 30, 30}});
  Wallplotpar& p = wallplotpar;
  p.lcurvein = p.lcurveout = p.lvectors = p.ldrilled = p.lframe = true;
  p.icsat = 1;
  int lc = 5, fc = 6, st = 3, just = 10;
  float ss = 0.7f, angle = 15.0f;
  slinecolor(lc, 1);
  sfillcolor(fc, 1);
  ssymboltype(st, 1);
  ssymbolsize(ss, 1);
  stextalign(just, 1);
  stextangle(angle, 1);
  wallplotdraw(100);
  int v = 0;
  float f = 0;
  slinecolor(v, 3);
  EXPECT_EQ(v, 5);
  sfillcolor(v, 3);
  EXPECT_EQ(v, 6);
  ssymboltype(v, 3);
  EXPECT_EQ(v, 3);
  ssymbolsize(f, 3);
  EXPECT_EQ(f, 0.7f);
  stextalign(v, 3);
  EXPECT_EQ(v, 10);
  stextangle(f, 3);
  EXPECT_EQ(f, 0.0f);
  // The circles and ticks in the line colour of the step's start; the marks filled
  // circles in the curve colour.
  EXPECT_FALSE(lines(5).empty());
  EXPECT_EQ(recdev::count("depolygon"), 2);
}

TEST_F(WallDraw, CaptionLines) {
  rows({{3.5f, 0, 30, 30}});
  wallplotdraw(100);
  std::vector<std::string> cap = captions();
  ASSERT_EQ(cap.size(), 5u);
  EXPECT_EQ(cap[0], "Depth init = 3.50 final = 3.50 inc = 0.00");
  EXPECT_EQ(cap[1], "BS = 25.083 C1Sat = 37.000 C2Sat = 37.000");
  EXPECT_EQ(cap[2], "Origin depth = 0.00 Azimuth Shift = 0.0");
  EXPECT_EQ(cap[3], "Symbols on no calipers");
  EXPECT_EQ(cap[4], "Bit size hole increment = 1");
  rows({{3.5f, 0, 30, 30}, {3.75f, 0, 30, 30}});
  wallplotpar.icsat = 2;
  wallplotpar.azshift = -12.5f;
  recdev::clear();
  wallplotdraw(100);
  cap = captions();
  ASSERT_EQ(cap.size(), 5u);
  EXPECT_EQ(cap[0], "Depth init = 3.50 final = 3.75 inc = 0.25");
  EXPECT_EQ(cap[2], "Origin depth = 0.00 Azimuth Shift = -12.5");
  EXPECT_EQ(cap[3], "Symbols on unsaturated calipers");
}

TEST_F(WallDraw, WindowNotFoundDrawsNothing) {
  rows({{0, 0, 30, 30}, {10, 0, 30, 30}});
  wellpara.ztop = 50;
  wellpara.zbot = 60;
  wallplotpar.lcurvein = true;
  wallplotdraw(100);
  EXPECT_TRUE(says(" DATA OUT OF RANGE\n => SKIPPING PLOT\n"));
  EXPECT_EQ(recdev::count("deline") + recdev::count("detext2"), 0);
  welldat.ndat = 0;
  take();
  wallplotdraw(100);
  EXPECT_TRUE(says(" INDICES PROBLEM OR FAILED SEARCH\n => SKIPPING PLOT\n"));
  EXPECT_EQ(welldat.ndat, 0);
}

TEST_F(WallDraw, DepthTicksStopAtTenThousand) {
  rows({{0, 0, 30, 30}, {10, 0, 30, 30}});
  wellpara.zbot = 1.0e5f;
  wallplotpar.lframe = true;
  wallplotpar.depthinc = 0.1f;
  wallplotdraw(100);
  EXPECT_EQ(texts(-5).size(), 10000u);
  EXPECT_EQ(texts(-7).size(), 10000u);
  const std::string t = text();
  const auto first = t.find("TOO MANY DEPTH TICKS");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(t.find("TOO MANY DEPTH TICKS", first + 1), std::string::npos);
  EXPECT_TRUE(says(" ==> ONLY THE FIRST 10000 DRAWN\n"));
}

TEST_F(WallDraw, PointsBehindTheViewerBreakTheCurve) {
  // Natural perspective at its defaults; row 2 saturated at 179 degrees near Z = 0:
  // its out point lies about 5 units behind the viewer.
  int iproj = 2;
  sprojxyz(iproj, 1);
  rows({{0, 170, 20, 20}, {0.1f, 179, 37, 20}, {0.2f, 170, 20, 20}});
  Wallplotpar& p = wallplotpar;
  p.lcurveout = p.lvectors = true;
  p.icsat = 1;
  wallplotdraw(100);
  const auto l = lines(2);
  // The outer curve as two one-point polylines (rows 1 and 3); the vectors of
  // rows 1 and 3 only; the mark of row 2 skipped.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].n, 1);
  EXPECT_EQ(l[1].n, 1);
  EXPECT_EQ(l[2].n, 2);
  EXPECT_EQ(l[3].n, 2);
  EXPECT_EQ(recdev::count("depolygon"), 0);
  all_finite();
  // An extreme vertical scale draws nothing non-finite either.
  p.zscale = 1.0e30f;
  p.ldrilled = p.lframe = p.lcurvein = true;
  rows({{0, 170, 20, 20}, {50, 179, 37, 20}, {100, 170, 20, 20}});
  for (int proj : {1, 2, 3}) {
    recdev::clear();
    sprojxyz(proj, 1);
    wallplotdraw(100);
    all_finite();
  }
}

}  // namespace
