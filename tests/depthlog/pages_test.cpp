// The depth-log page frame (axes and caption lines) and the basic-data and pad-1
// azimuth panels: the values they draw, their reference lines, colours and reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "axes/axes.h"
#include "depthlog/logpanels.h"
#include "depthlog/rotation.h"
#include "logtest_util.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "plot/transforms.h"
#include "plot_records.h"
#include "recdev/recdev.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

using namespace torvanik;
using namespace torvanik::testsupport;

namespace {

// The shared loader resets the console records and detaches the console; the open
// plot and the test's console are kept.
LogConsole* console = nullptr;
void load(int id, std::initializer_list<LogRow> rows) {
  const Iocom keep = iocom;
  logload(id, rows);
  iocom = keep;
  if (console != nullptr) {
    unit_attach(6, nullptr, &console->out);
    unit_attach(5, &console->in, nullptr);
  }
}

class Pages : public ::testing::Test {
 protected:
  LogConsole con;

  void SetUp() override {
    console = &con;
    fresh_plot_records();
    iocom.lpause = 0;
    recdev::set_scale(1);  // device units are centimetres
    splotattributes(5);
    swellparam(5);
    swellplot(5);
    logplot2(5);
    // Box 1 as the driver sets it at the start of a visit.
    int ix = 3, iy = 1, l = 1, r = 1, b = 1, t = 1, iclip = 0, imark = 0;
    std::string label = "log plot";
    s1bx2d(ix, iy, l, r, b, t, iclip, imark, label, 1, 1);
    std::string name = "pages.ps";
    plinit(name, 5);
    con.take();
    recdev::clear();
  }
  void TearDown() override {
    if (iocom.lplotopen) plend();
    console = nullptr;
  }

  // A visit of the loaded type with the depth window i1..i2.
  static Logvisit visit(int i1, int i2) {
    Logvisit v = logvisit();
    v.i1 = i1;
    v.i2 = i2;
    v.n = i2 - i1 + 1;
    return v;
  }
  static void depthaxis(float lo, float hi) {
    wellpara.ztop = lo;
    wellpara.zbot = hi;
    float u1 = 0, u2 = 0, w1 = 0, w2 = 0, d = 0, s = 0;
    std::string lab(20, ' ');
    int nd = 0, ns = 0, nl = 0;
    s1axis1(u1, u2, w1, w2, d, s, lab, nd, ns, nl, 1, 3);
    u1 = w1 = lo;
    u2 = w2 = hi;
    s1axis1(u1, u2, w1, w2, d, s, lab, nd, ns, nl, 1, 1);
  }
  struct Text {
    std::string text;
    float x, y;
    int just;
  };
  static std::vector<Text> texts() {
    std::vector<Text> v;
    for (const auto& c : recdev::calls())
      if (c.op == "detext2") v.push_back({c.text, c.x[0], c.y[0], c.just});
    return v;
  }
  // The polylines drawn, in device units, with their line colour.
  struct Poly {
    std::vector<float> x, y;
    int colour;
  };
  static std::vector<Poly> lines() {
    std::vector<Poly> v;
    for (const auto& c : recdev::calls()) {
      if (c.op != "deline") continue;
      v.push_back({c.x, c.y, c.linecolor});
    }
    return v;
  }
  // A point in user units of subplot isub, in device units.
  static std::pair<float, float> de(int isub, float x, float y) {
    int k = isub;
    ssubplot(k, 1);
    us2de(&x, &y, &x, &y, 1);
    return {x, y};
  }
  // The index among lines() of the first polyline after `after` from (x, y1) to (x, y2)
  // in user units of subplot isub; -1 when there is none.
  static int findline(const std::vector<Poly>& ls, int after, int isub, float x, float y1,
                      float y2) {
    const auto a = de(isub, x, y1);
    const auto b = de(isub, x, y2);
    for (int i = after + 1; i < static_cast<int>(ls.size()); ++i) {
      const Poly& p = ls[static_cast<std::size_t>(i)];
      if (p.x.size() == 2 && std::fabs(p.x[0] - a.first) < 1e-3f &&
          std::fabs(p.y[0] - a.second) < 1e-3f && std::fabs(p.x[1] - b.first) < 1e-3f &&
          std::fabs(p.y[1] - b.second) < 1e-3f)
        return i;
    }
    return -1;
  }
  // The one-point polylines (curves of a one-row window, pieces of a broken curve).
  static std::vector<Poly> singles() {
    std::vector<Poly> v;
    for (const auto& p : lines())
      if (p.x.size() == 1) v.push_back(p);
    return v;
  }
  static std::string caption(int line) {
    // Caption lines are the texts drawn with justification -3.
    int k = 0;
    for (const auto& t : texts())
      if (t.just == -3 && ++k == line) return t.text.substr(0, t.text.find_last_not_of(' ') + 1);
    return "";
  }
};

const LogRow kRow{{100, 10, 30, 28, 45, 2, 100, 90}};

TEST_F(Pages, CaptionLinesOfTheCommands) {
  load(210, {kRow, {{100.5f, 10, 30, 28, 45, 2, 100, 90}}, {{101, 10, 30, 28, 45, 2, 100, 90}}});
  struct Case {
    int cmd;
    std::vector<std::string> lines;
  } cases[] = {
      {321,
       {"Depth init = 100.00 final = 101.00 inc = 0.50", "BS = 25.08 t1 = 1.00 t2 = 1.00",
        "C1Sat = 37.00 C2Sat = 37.00", "DCt = 2.90 RBt = 10.00"}},
      {302, {"Depth init = 100.00 final = 101.00 inc = 0.50", "Forward rotation on 66 intervals"}},
      {303, {"Depth init = 100.00 final = 101.00 inc = 0.50", "Centered rotation on 66 intervals"}},
      {362, {"Depth init = 100.00 final = 101.00 inc = 0.50"}},
      {352, {"Depth init = 100.00 final = 101.00 inc = 0.50"}},
      {361,
       {"Depth init = 100.00 final = 101.00 inc = 0.50", "BS = 25.08 t1 = 1.00 t2 = 1.00",
        "C1Sat = 37.00 C2Sat = 37.00", "DCt = 2.90 RBt = 10.00"}},
  };
  for (const auto& c : cases) {
    recdev::clear();
    logpageframe(c.cmd, visit(1, 3));
    std::vector<std::string> got;
    for (int k = 1; k <= 5; ++k)
      if (std::string s = caption(k); !s.empty()) got.push_back(s);
    EXPECT_EQ(got, c.lines) << c.cmd;
  }
  int just = 0;
  stextalign(just, 3);
  EXPECT_EQ(just, -3);
}

TEST_F(Pages, CaptionIncrementComesFromTheFirstTwoDataRows) {
  load(210, {kRow, {{100.5f, 10, 30, 28, 45, 2, 100, 90}}, {{250, 10, 30, 28, 45, 2, 100, 90}}});
  wellpara.ztop = 200;
  logpageframe(400, visit(3, 3));
  EXPECT_EQ(caption(1), "Depth init = 250.00 final = 250.00 inc = 0.50");
  recdev::clear();
  load(210, {kRow});
  logpageframe(400, visit(1, 1));
  EXPECT_EQ(caption(1), "Depth init = 100.00 final = 100.00 inc = 0.00");
  recdev::clear();
  // A line longer than 50 characters keeps its first 50.
  load(210, {{{123456789.0f, 10, 30, 28, 45, 2, 100, 90}}, {{-123456789.0f, 10, 30, 28, 45, 2, 100, 90}}});
  logpageframe(400, visit(1, 2));
  const std::string full =
      "Depth init = 123456792.00 final = -123456792.00 inc = -246913584.00";
  EXPECT_EQ(caption(1), full.substr(0, 50));
}

// Depths that are not finite numbers are passed over: the increment is that of the first
// two known depths, and no caption holds a number that cannot be written.
TEST_F(Pages, CaptionIncrementComesFromTheFirstTwoKnownDepths) {
  const float inf = std::numeric_limits<float>::infinity();
  load(210, {{{kNaN, 10, 30, 28, 45, 2, 100, 90}}, {{100, 10, 30, 28, 45, 2, 100, 90}},
             {{inf, 10, 30, 28, 45, 2, 100, 90}}, {{100.25f, 10, 30, 28, 45, 2, 100, 90}}});
  con.take();
  logpageframe(400, visit(2, 4));
  EXPECT_EQ(caption(1), "Depth init = 100.00 final = 100.25 inc = 0.25");
  EXPECT_EQ(con.take(), "");
}

TEST_F(Pages, FramePositionsInBothOrientations) {
  load(210, {kRow, kRow});
  struct Case {
    bool landscape;
    float run[2], data[2], capt[2];
  } cases[] = {{true, {15, 20}, {3, 20}, {27, 20}}, {false, {10.5f, 29}, {2, 29}, {19, 29}}};
  for (const auto& c : cases) {
    wellplot.landscape = c.landscape;
    recdev::clear();
    logpageframe(321, visit(1, 2));
    const auto t = texts();
    ASSERT_FALSE(t.empty());
    auto first = [&](int just) {
      for (const auto& x : t)
        if (x.just == just) return x;
      return Text{"", -1, -1, 0};
    };
    EXPECT_NEAR(first(-2).x, c.run[0], 1e-3f);
    EXPECT_NEAR(first(-2).y, c.run[1], 1e-3f);
    EXPECT_NEAR(first(-1).x, c.data[0], 1e-3f);
    EXPECT_NEAR(first(-1).y, c.data[1], 1e-3f);
    EXPECT_NEAR(first(-3).x, c.capt[0], 1e-3f);
    EXPECT_NEAR(first(-3).y, c.capt[1], 1e-3f);
  }
  wellplot.landscape = true;
}

TEST_F(Pages, FrameSetsTheDepthAndAzCmaxAxes) {
  wellpara.azcmxorig = -30;
  wellpara.ztop = 50;
  wellpara.zbot = 150;
  float u1 = 0, u2 = 0;
  load(300, {{{100, 25}}, {{101, 26}}});
  g1axbd(u1, u2, 3);
  const float a3 = u1, b3 = u2;
  logpageframe(320, visit(1, 2));
  g1axbd(u1, u2, 1);
  EXPECT_EQ(u1, 50.0f);
  EXPECT_EQ(u2, 150.0f);
  g1axbd(u1, u2, 3);  // type 300 leaves the AzCmax axes as they were
  EXPECT_EQ(u1, a3);
  EXPECT_EQ(u2, b3);
  load(210, {kRow, kRow});
  logpageframe(320, visit(1, 2));
  for (int ax : {3, 14}) {
    g1axbd(u1, u2, ax);
    EXPECT_EQ(u1, -30.0f);
    EXPECT_EQ(u2, 150.0f);
  }
}

TEST_F(Pages, DerivedValuesOfTheCaliperPanels) {
  struct Case {
    float c1, c2;
    int cmd;
    int col;
    float want;
  } cases[] = {
      {30, 28, 302, 9, 28},  {30, 28, 302, 10, 30}, {28, 30, 302, 9, 28}, {28, 30, 302, 10, 30},
      {30, 28, 301, 9, 15},  {30, 28, 301, 10, -14}, {28, 30, 301, 9, 14}, {28, 30, 301, 10, -15},
      {30, 28, 101, 9, 2},   {28, 30, 101, 9, 2},
  };
  depthaxis(0, 1000);
  for (const auto& c : cases) {
    load(210, {kRow, kRow, {{100, 10, c.c1, c.c2, 45, 2, 100, 90}}});
    log_dat_plot3(3, 3, true, true, true, true, c.cmd);
    EXPECT_EQ(welldat.rwd1(3, c.col), c.want) << c.c1 << " " << c.c2 << " " << c.cmd;
  }
  // The second group of 320: the last panel that writes column 9 is |C1-C2|.
  struct Step {
    int cmd;
    float want;
  };
  for (const auto& c : {Step{320, 2.0f}}) {
    load(210, {kRow, kRow, {{100, 10, 30, 28, 45, 2, 100, 90}}});
    recdev::clear();
    log_dat_plot3(3, 3, true, true, true, true, c.cmd);
    EXPECT_EQ(welldat.rwd1(3, 9), c.want);
  }
}

TEST_F(Pages, SignedDifferenceAndCminBsAreDrawnAtTheirValues) {
  depthaxis(0, 1000);
  wellpara.bitsize = 25.0825f;
  struct Case {
    float c1, c2, diff, cminbs;
  } cases[] = {{30, 28, 2, 28.0f - 25.0825f}, {28, 30, -2, 28.0f - 25.0825f}};
  for (const auto& c : cases) {
    load(210, {kRow, kRow, {{100, 10, c.c1, c.c2, 45, 2, 100, 90}}});
    recdev::clear();
    log_dat_plot3(3, 3, true, true, true, false, 320);
    // The one-point curves of the window: C1, C2, then (C1-C2) in subplot 5, Cmin-BS in
    // subplot 6, |C1-C2| in subplot 4.
    const auto xs = singles();
    ASSERT_EQ(xs.size(), 5u);
    EXPECT_NEAR(xs[2].x[0], de(5, c.diff, 100).first, 1e-4f);
    EXPECT_NEAR(xs[3].x[0], de(6, c.cminbs, 100).first, 1e-4f);
    EXPECT_NEAR(xs[4].x[0], de(4, 2.0f, 100).first, 1e-4f);
    EXPECT_EQ(welldat.rwd1(3, 9), 2.0f);
  }
  EXPECT_EQ(28.0f - 25.0825f, 2.9174995f);
}

TEST_F(Pages, ReferenceLinesSpanTheDepthAxisBeforeTheData) {
  depthaxis(400, 600);
  load(210, {{{450, 10, 30, 28, 45, 2, 100, 90}}, {{455, 10, 30, 28, 45, 2, 100, 90}}});
  wellpara = Wellpara{};
  swellparam(5);
  con.take();
  wellpara.ztop = 400;
  wellpara.zbot = 600;
  int saved = 1;
  slinecolor(saved, 1);
  recdev::clear();
  log_dat_plot3(1, 2, true, true, true, true, 358);
  const auto ls = lines();
  // Calipers (subplot 9): saturation lines in the curve colours, then the bit-size lines
  // in the colour current before the panel, then the curves; |C1-C2| (subplot 21): its
  // Cdiff line before its curve.
  const struct {
    int isub;
    float x;
    int colour;
  } refs[] = {{9, 37, 2}, {9, 37, 4}, {9, 24.0825f, 1}, {9, 25.0825f, 1}, {9, 26.0825f, 1},
              {21, 2.9f, 1}};
  int at = -1;
  for (const auto& r : refs) {
    const int i = findline(ls, at, r.isub, r.x, 600, 400);
    ASSERT_GT(i, at) << r.x;
    EXPECT_EQ(ls[static_cast<std::size_t>(i)].colour, r.colour) << r.x;
    at = i;
    if (r.isub == 9 && r.x > 26.0f) {
      // The C1 and C2 curves follow the bit-size lines, in their colours.
      const int c1 = findline(ls, at, 9, 30, 450, 455);
      ASSERT_GT(c1, at);
      EXPECT_EQ(ls[static_cast<std::size_t>(c1)].colour, 2);
    }
  }
  int c = 0;
  slinecolor(c, 3);
  EXPECT_EQ(c, 1);  // the colour is back
  // The window starts at row 1, whose scratch rows held the reference lines first: the
  // |C1-C2| curve is drawn at its own values.
  EXPECT_GT(findline(ls, at, 21, 2, 450, 455), at);
}

TEST_F(Pages, AngleWindowsOfTheBearingPanels) {
  depthaxis(0, 1000);
  struct Case {
    float hazi0, rb0, rbcmx0, hazi, rb;
    float hazi_drawn, rb_drawn;
    std::vector<float> rbcmax_lines;
  } cases[] = {
      {0, 0, 0, 370, 270, 370, 270, {10, 0, 170, 0}},
      {10, 0, -90, 5, 270, 365, 270, {10, 0, -10, 0}},
      {10, -180, 0, 370, 270, 10, -90, {10, 0, 170, 0}},
  };
  for (const auto& c : cases) {
    wellpara.haziorig = c.hazi0;
    wellpara.rborig = c.rb0;
    wellpara.rbcmxorig = c.rbcmx0;
    load(210, {kRow, {{100, 10, 30, 28, c.rb, 2, c.hazi, 90}}});
    recdev::clear();
    log_dat_plot3(2, 2, true, true, true, true, 301);
    const auto xs = singles();
    // 301: C1, C2, the cross section (2), DEVI, HAZI (subplot 7), RB (subplot 8).
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_NEAR(xs[5].x[0], de(7, c.hazi_drawn, 100).first, 1e-3f);
    EXPECT_NEAR(xs[6].x[0], de(8, c.rb_drawn, 100).first, 1e-3f);
    float u1 = 0, u2 = 0;
    g1axbd(u1, u2, 10);
    EXPECT_EQ(u1, c.hazi0);
    EXPECT_EQ(u2, c.hazi0 + 360.0f);
    g1axbd(u1, u2, 12);
    EXPECT_EQ(u1, c.rb0);
    recdev::clear();
    log_dat_plot3(2, 2, true, true, true, true, 354);
    g1axbd(u1, u2, 13);
    EXPECT_EQ(u1, c.rbcmx0);
    EXPECT_EQ(u2, c.rbcmx0 + 180.0f);
    const auto ls = lines();
    int at = -1;
    for (float x : c.rbcmax_lines) {
      const int i = findline(ls, at, 4, x, 1000, 0);
      EXPECT_GT(i, at) << x;
      at = i;
    }
  }
}

TEST_F(Pages, SingleCaliperPanel) {
  depthaxis(0, 1000);
  load(300, {{{100, 25}}, {{101, 26}}});
  int c = 3;
  slinecolor(c, 1);
  recdev::clear();
  log_dat_plot3(1, 2, true, false, false, false, 320);
  const auto ls = lines();
  int at = -1;
  for (float x : {24.0825f, 25.0825f, 26.0825f}) {
    const int i = findline(ls, at, 3, x, 1000, 0);
    ASSERT_GT(i, at) << x;
    EXPECT_EQ(ls[static_cast<std::size_t>(i)].colour, 3);
    at = i;
  }
  const int curve = findline(ls, -1, 3, 25, 100, 100);  // not a vertical line: none
  EXPECT_EQ(curve, -1);
  ASSERT_GE(ls.size(), 1u);
  EXPECT_EQ(ls.back().colour, 1);  // the one CAL curve, black
  EXPECT_EQ(ls.back().x.size(), 2u);
  bool titled = false;
  for (const auto& t : texts()) titled = titled || t.text.find("CAL") != std::string::npos;
  EXPECT_TRUE(titled);
  recdev::clear();
  log_dat_plot3(1, 2, true, false, false, false, 101);
  EXPECT_EQ(recdev::calls().size(), 0u);
}

TEST_F(Pages, CrossPlotSetsBoxAndSubplot) {
  depthaxis(0, 1000);
  load(210, {kRow, {{101, 10, 28, 30, 45, 2, 100, 90}}});
  log_dat_plot3(1, 2, true, true, true, true, 101);
  int ix = 0, iy = 0, l = 0, r = 0, b = 0, t = 0, clip = 0, mark = 0;
  std::string lab(20, ' ');
  s1bx2d(ix, iy, l, r, b, t, clip, mark, lab, 1, 3);
  EXPECT_EQ(ix, 3);
  EXPECT_EQ(iy, 6);
  EXPECT_EQ(l + r + b + t, 4);
  float x0, y0, xl, yl, xa, xb, ya, yb;
  int iso;
  int isub = 0;
  ssubplot(isub, 3);
  EXPECT_EQ(isub, 2);
  sus2cm3(x0, y0, xl, yl, xa, xb, ya, yb, iso, 3);
  float u1, u2;
  g1axbd(u1, u2, 3);
  EXPECT_EQ(xa, u1);
  EXPECT_EQ(xb, u2);
  g1axbd(u1, u2, 6);
  EXPECT_EQ(ya, u1);
  EXPECT_EQ(yb, u2);
}

// A pair with an unknown caliper (any spelling) has no Cmin and no Cmax.
TEST_F(Pages, ANaNCaliperRowIsLeftOutOfItsCurves) {
  depthaxis(0, 1000);
  const float inf = std::numeric_limits<float>::infinity();
  for (float c1 : {kNaN, inf, -inf}) {
    SCOPED_TRACE(c1);
    load(210, {kRow, {{101, 10, c1, 28, 45, 2, 100, 90}}, {{102, 10, 30, 28, 45, 2, 100, 90}}});
    recdev::clear();
    log_dat_plot3(1, 3, true, true, true, true, 302);
    EXPECT_TRUE(std::isnan(welldat.rwd1(2, 9)));
    EXPECT_TRUE(std::isnan(welldat.rwd1(2, 10)));
    // Cmin and Cmax are each broken at row 2: two one-point pieces per curve.
    int singles = 0;
    for (const auto& p : lines()) singles += p.x.size() == 1 ? 1 : 0;
    EXPECT_EQ(singles, 4);
  }
}

TEST_F(Pages, QuarterIndexAndOffsetLoops) {
  depthaxis(0, 1000);
  struct Case {
    float p;
    int q;
    float folded;
  } cases[] = {{90, 1, 0}, {-45, -1, 45}, {-90, -2, 90}, {360, 4, 0}, {359, 3, 89}, {361, 4, 1}};
  for (const auto& c : cases) {
    load(210, {kRow, {{100, c.p, 30, 28, 45, 2, 100, 90}}});
    welldat.iwd1(1, 1) = -7;
    recdev::clear();
    log_p1az_plot(2, 2, 302);
    EXPECT_EQ(welldat.iwd1(2, 1), c.q) << c.p;
    const auto xs = singles();  // the quarter-turn curve (subplot 5), then the full-turn one
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0].x[0], de(5, c.folded, 100).first, 1e-3f) << c.p;
    EXPECT_EQ(welldat.iwd1(1, 1), -7);  // outside the window
  }
  // An azimuth that is not finite has no quarter: no index is computed from it (0 is
  // written) and nothing is drawn for it.
  const float inf = std::numeric_limits<float>::infinity();
  for (float p : {kNaN, inf, -inf}) {
    load(210, {kRow, {{100, p, 30, 28, 45, 2, 100, 90}}});
    recdev::clear();
    log_p1az_plot(2, 2, 302);
    EXPECT_EQ(welldat.iwd1(2, 1), 0) << p;
    EXPECT_TRUE(singles().empty()) << p;
  }
  con.take();
  load(210, {{{100, 359, 30, 28, 45, 2, 100, 90}}, {{101, 361, 30, 28, 45, 2, 100, 90}}});
  log_p1az_plot(1, 2, 303);
  const std::string t = con.take();
  EXPECT_NE(t.find(" |    1|    1|   100.0|   100.0|     1|\n |    2|    2|   101.0|   101.0|     1|\n"),
            std::string::npos)
      << t;
  struct Half {
    float a, b;
    int loops;
  } halves[] = {{10, 100, 1}, {10, 100.5f, 2}};
  for (const auto& h : halves) {
    load(210, {{{100, h.a, 30, 28, 45, 2, 100, 90}}, {{101, h.b, 30, 28, 45, 2, 100, 90}}});
    recdev::clear();
    log_p1az_plot(1, 2, 361);
    EXPECT_EQ(singles().size(), h.loops == 2 ? 2u : 0u) << h.b;
  }
}

// A row whose depth or azimuth is unknown is in no offset loop: it ends the loop before it,
// and the table lists known depths only.
TEST_F(Pages, UnknownRowsAreInNoOffsetLoop) {
  depthaxis(0, 1000);
  load(210, {{{100, 10, 30, 28, 45, 2, 100, 90}}, {{101, kNaN, 30, 28, 45, 2, 100, 90}},
             {{102, 20, 30, 28, 45, 2, 100, 90}}, {{kNaN, 25, 30, 28, 45, 2, 100, 90}}});
  con.take();
  log_p1az_plot(1, 4, 303);
  const std::string t = con.take();
  EXPECT_NE(t.find(" |    1|    1|   100.0|   100.0|     1|\n"
                   " |    3|    3|   102.0|   102.0|     1|\n -----"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("NaN"), std::string::npos) << t;
}

TEST_F(Pages, RowsOrColumnsOutOfRangeAreRefusedInAnErrorFrame) {
  depthaxis(0, 1000);
  const std::string stars(50, '*');
  auto dat = [](int a, int b) { log_dat_plot3(a, b, true, true, true, true, 320); };
  struct Case {
    const char* routine;  // the name in the frame, right-justified in 13
    int type, i1, i2;
    void (*call)(int i1, int i2);
  } cases[] = {
      {"log_dat_plot3", 210, 0, 2, dat},
      {"log_dat_plot3", 210, 2, 5, dat},
      {"log_p1az_plot", 210, 0, 2, [](int a, int b) { log_p1az_plot(a, b, 301); }},
      {"log_p1az_plot", 210, 1, 5, [](int a, int b) { log_p1az_plot(a, b, 302); }},
      // A type without a pad-1 azimuth: rows in range, but no column to read.
      {"log_p1az_plot", 300, 1, 2, [](int a, int b) { log_p1az_plot(a, b, 301); }},
      {" log_rot_plot", 210, 0, 2, [](int a, int b) { log_rot_plot(a, b, 1, 2, 302); }},
      {" log_rot_plot", 210, 1, 5, [](int a, int b) { log_rot_plot(a, b, 1, 2, 303); }},
  };
  auto num = [](const char* t, int v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s %6d\n", t, v);
    return std::string(buf);
  };
  const std::string side = " ***" + std::string(44, ' ') + "***\n";
  for (const auto& c : cases) {
    if (c.type == 300)
      load(300, {{{100, 10}}, {{101, 11}}, {{102, 12}}, {{103, 13}}});
    else
      load(c.type, {kRow, kRow, kRow, kRow});
    con.take();
    recdev::clear();
    c.call(c.i1, c.i2);
    const std::string want =
        " " + stars + "\n " + stars + "\n" + side + " ***          subroutine " + c.routine +
        "          ***\n" + side + " ***                   ERROR                    ***\n" + side +
        " " + stars + "\n " + stars + "\n rows or columns out of range\n" + num("i1   =", c.i1) +
        num("i2   =", c.i2) + num("ndat =", 4) + " ===> NO ACTION\n " + stars + "\n";
    EXPECT_EQ(con.take(), want) << c.routine << " " << c.i1 << ".." << c.i2;
    EXPECT_EQ(recdev::calls().size(), 0u) << c.routine;
  }
}

}  // namespace

namespace {

// The report titles of the basic-data, pad-1 azimuth and rotation panels, in the order
// the dispatch prints them.
std::vector<std::string> titles(const std::string& text) {
  static const char* const known[] = {
      "AzCmax plot", "AzCmax - DC plot", "C12 plot", "Cmin, Cmax plot", "X-Section plot",
      "C1-C2 plot", "Cmin-BS plot", "DC plot", "DEVI plot", "HAZI plot", "RB plot",
      "RBCmax plot", "P1Azimuth [0, 90] offset loop plot",
      "P1Azimuth [azcmx0, azcmx0+180 [ offset loop plot", "P1Azimuth [0, 360] plot",
      "Rotation plot 1 : simple difference", "Rotation plot 2 : least square rate"};
  std::vector<std::string> v;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t e = text.find('\n', at);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(at, e - at);
    line = line.substr(0, line.find_last_not_of(' ') + 1);
    for (const char* k : known)
      if (line == std::string(" ") + k) v.push_back(k);
    at = e + 1;
  }
  return v;
}

TEST_F(Pages, WhatEachCommandGets) {
  struct Case {
    int type;
    int cmd;
    std::vector<std::string> want;
  } cases[] = {
      {210, 101, {"AzCmax - DC plot"}},
      {210, 301,
       {"C12 plot", "X-Section plot", "DEVI plot", "HAZI plot", "RB plot",
        "P1Azimuth [0, 360] plot"}},
      {110, 301, {"C12 plot", "X-Section plot", "P1Azimuth [0, 360] plot"}},
      {210, 302,
       {"AzCmax plot", "Cmin, Cmax plot", "P1Azimuth [0, 90] offset loop plot",
        "P1Azimuth [0, 360] plot", "Rotation plot 1 : simple difference",
        "Rotation plot 2 : least square rate"}},
      {210, 304,
       {"C12 plot", "DEVI plot", "HAZI plot", "RB plot", "P1Azimuth [0, 360] plot",
        "Rotation plot 1 : simple difference"}},
      {210, 305,
       {"C12 plot", "DEVI plot", "HAZI plot", "RB plot", "P1Azimuth [0, 360] plot",
        "Rotation plot 2 : least square rate"}},
      {210, 320,
       {"AzCmax plot", "C12 plot", "C1-C2 plot", "Cmin-BS plot", "DC plot", "RBCmax plot"}},
      {110, 320, {"AzCmax plot", "C12 plot", "C1-C2 plot", "Cmin-BS plot", "DC plot"}},
      {300, 320, {"C12 plot"}},
      {210, 321, {"AzCmax plot"}},
      {210, 350, {"AzCmax plot", "DC plot"}},
      {210, 351, {"C12 plot"}},
      {210, 353,
       {"P1Azimuth [0, 360] plot", "Rotation plot 1 : simple difference",
        "Rotation plot 2 : least square rate"}},
      {210, 354, {"RB plot", "RBCmax plot"}},
      {110, 354, {}},
      {210, 357, {"C12 plot", "DC plot", "RBCmax plot", "P1Azimuth [0, 360] plot"}},
      {210, 362,
       {"C12 plot", "DC plot", "RBCmax plot",
        "P1Azimuth [azcmx0, azcmx0+180 [ offset loop plot"}},
      {300, 301, {"C12 plot"}},
      {300, 101, {}},
      {210, 352, {}},
      {210, 365, {}},
      {210, 400, {}},
      {210, 401, {}},
      {210, 500, {}},
  };
  for (const auto& c : cases) {
    if (c.type == 300) {
      load(300, {{{100, 25}}, {{101, 26}}, {{102, 27}}, {{103, 28}}});
    } else if (c.type == 110) {
      // Type 110 holds no RB: its variables are Depth, P1Az, C1, C2, AzCmax.
      load(110, {{{100, 10, 30, 28, 90}}, {{101, 20, 30, 28, 90}}, {{102, 30, 30, 28, 90}},
                 {{103, 40, 30, 28, 90}}});
    } else {
      load(210, {{{100, 10, 30, 28, 45, 2, 100, 90}}, {{101, 20, 30, 28, 45, 2, 100, 90}},
                 {{102, 30, 30, 28, 45, 2, 100, 90}}, {{103, 40, 30, 28, 45, 2, 100, 90}}});
    }
    logkept.nrotf = 1;
    logkept.nrotc = 2;
    Logvisit v = visit(1, 4);
    con.take();
    if (c.cmd == 362 || c.cmd == 360) {
      // The selection overlay of these pages is not part of this table.
      log_dat_plot3(v.i1, v.i2, v.ldatok, v.lc12az, v.lazcm, v.lrb, c.cmd);
      if (v.lc12az) log_p1az_plot(v.i1, v.i2, c.cmd);
    } else {
      logdispatch(c.cmd, v);
    }
    EXPECT_EQ(titles(con.take()), c.want) << c.type << " " << c.cmd;
  }
}

}  // namespace
