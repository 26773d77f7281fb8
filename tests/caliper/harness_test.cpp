// The painter test harness: the fixture well, the driver's work columns and the page.
#include <cmath>

#include "logpage_test_fixture.h"
#include "plot/symbols.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using torvanik::calipertest::LogPageTest;

TEST_F(LogPageTest, DriverColumnsOfTheWindowRowsMatchTheFixtureTable) {
  EXPECT_EQ(win.i1, kFixI1);
  EXPECT_EQ(win.i2, kFixI2);
  EXPECT_EQ(win.n, kFixN);
  const auto& rows = logfixture();
  for (int i = kFixI1; i <= kFixI2; ++i) {
    const LogFixRow& f = rows[static_cast<std::size_t>(i - 1)];
    SCOPED_TRACE("window row j = " + std::to_string(i - 1));
    EXPECT_EQ(welldat.iwd1(i, iwd_cmax), f.k);
    EXPECT_EQ(welldat.iwd1(i, iwd_couple), f.c);
    EXPECT_EQ(welldat.iwd1(i, iwd_dctest), f.d);
    EXPECT_EQ(welldat.iwd1(i, iwd_rbtest), f.r);
    EXPECT_EQ(welldat.iwd1(i, iwd_work), kSentinel);
  }
  // The rows outside the window keep their sentinels, but for the Cmax index.
  for (int i : {1, kFixRows}) {
    for (int c : {iwd_work, iwd_couple, iwd_dctest, iwd_rbtest})
      EXPECT_EQ(welldat.iwd1(i, c), kSentinel) << i << " " << c;
    EXPECT_EQ(welldat.iwd1(i, iwd_cmax), 1);
  }
  // RBCmax of the window rows: RB, or RB + 90 on caliper 2 (j 14: 90, j 21: 171).
  EXPECT_FLOAT_EQ(welldat.rwd1(15, rwd_rbcmax), 90.0f);
  EXPECT_FLOAT_EQ(welldat.rwd1(22, rwd_rbcmax), 171.0f);
  // The scratch columns of the panels are untouched so far.
  for (int c = 9; c <= 11; ++c) EXPECT_EQ(welldat.rwd1(1, c), -1.0f);
}

TEST_F(LogPageTest, PageAsTheDriverLeavesIt) {
  EXPECT_TRUE(iocom.lplotopen);
  EXPECT_TRUE(wellplot.landscape);
  float u1 = 0, u2 = 0;
  g1axbd(u1, u2, 1);
  EXPECT_EQ(u1, 400.0f);
  EXPECT_EQ(u2, 600.0f);
  for (int a : {3, 14}) {
    g1axbd(u1, u2, a);
    EXPECT_EQ(u1, 0.0f);
    EXPECT_EQ(u2, 180.0f);
  }
  EXPECT_EQ(axisblk7b.walab[1].substr(0, 6), "Depth ");
  int ix, iy, il, ir, ib, it, ic, im;
  std::string lab(bxlablen, ' ');
  s1bx2d(ix, iy, il, ir, ib, it, ic, im, lab, 1, 3);
  EXPECT_EQ(ix, 3);
  EXPECT_EQ(iy, 1);
  EXPECT_EQ(il + ir + ib + it, 4);
  EXPECT_EQ(ic + im, 0);
  EXPECT_EQ(lab.substr(0, 9), "log plot ");
  float s = 0;
  ssymbolsize(s, 3);
  EXPECT_FLOAT_EQ(s, 0.2f);
  EXPECT_EQ(runinfo3com.routname[2], "logplot2   ");
  EXPECT_EQ(runinfo3com.icmnd, 355);
  // A symbol drawn on the page has the driver's size (1 device unit = 1 cm): every corner
  // of the pentagon lies 0.1 from its centre.
  float x = 90, y = 500;
  ussymbol(&x, &y, 1);
  ASSERT_EQ(recdev::count("depolygon"), 1);
  const recdev::Call& c = recdev::calls().back();
  ASSERT_EQ(c.op, "depolygon");
  const std::vector<float>& px = c.x;
  const std::vector<float>& py = c.y;
  ASSERT_GE(px.size(), 5u);
  float cx = 0, cy = 0;
  for (std::size_t k = 0; k < 5; ++k) {
    cx += px[k] / 5;
    cy += py[k] / 5;
  }
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(std::hypot(px[k] - cx, py[k] - cy), 0.1f, 1e-3f) << k;
}
