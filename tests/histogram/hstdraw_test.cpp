// Drawing the frame and the values of a histogram, through the recording device: the
// subplot maps user (x, y) to the device point (5 + x, 5 + y).
#include <cmath>
#include <string>
#include <vector>

#include "hst_fixture.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "plot_records.h"
#include "recdev/recdev.h"

namespace torvanik::hsttest {
namespace {

using recdev::Call;

// A point in user units, after pts has removed the offset of 5 that the subplot adds.
struct P {
  float x, y;
};

// Tolerance, in user units, for positions read back from the recording device.
constexpr float kTol = 2e-4f;

class Draw : public HstTest {
 protected:
  // Opens a plot on the recording device at scale 1, and uses sus2cm1 so that user (x, y) of
  // subplot 1 lands at device (5 + x, 5 + y). The recorded calls and the output are cleared last,
  // so each test sees only what it draws.
  void SetUp() override {
    HstTest::SetUp();
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    trigoset();
    recdev::set_scale(1);
    std::string name = "h.ps";
    plinit(name, 5);
    int k = 1;
    ssubplot(k, 1);
    float a = 5, b = 5, c = 1, d = 0, e = 0, f = 1;
    sus2cm1(a, b, c, d, e, f, 1);
    recdev::clear();
    out.str("");
  }
  // histogram 1 of one: bounds 0, 1, 2, 3 and counts 2, 0, 3
  void sample(int type, int style) {
    // Bin 1 (0..1) holds 0.5 and 0.25 and bin 2 stays empty. Bin 3 holds 2.5, 2.75 and 2.0,
    // because the inner bound 2.0 opens bin 3.
    use(1);
    bins(1, 0.0f, 3.0f, 3);
    int nb = 1;
    hstclear(nb);
    const float v[] = {0.5f, 0.25f, 2.5f, 2.0f, 2.75f};
    hstadd(v, 5, nb);
    blkhst8.ipltypehst0[1] = type;
    blkhst8.iplstylehst0[1] = style;
    out.str("");
  }
  // histogram 1 of one drawn as a rose of the given type, y from 0 to ymax
  void rose(int type, float ymax) {
    // Sets no bins, so callers set them afterwards. The y limits are written directly rather than
    // through hstcompend.
    use(1);
    blkhst8.ipltypehst0[1] = type;
    blkhst8.yminhst0[1] = 0;
    blkhst8.ymaxhst0[1] = ymax;
  }
  // Filters the recorded calls by operation and, when n is not negative, by point count. For
  // example, of("deline", 90) picks the 90-point polylines used for circles, arcs and sector
  // outlines.
  static std::vector<Call> of(const std::string& op, int n = -1) {
    std::vector<Call> v;
    for (const Call& c : recdev::calls())
      if (c.op == op && (n < 0 || c.n == n)) v.push_back(c);
    return v;
  }
  // The points of a call in user units.
  static std::vector<P> pts(const Call& c) {
    std::vector<P> v;
    for (std::size_t i = 0; i < c.x.size(); ++i) v.push_back({c.x[i] - 5.0f, c.y[i] - 5.0f});
    return v;
  }
  // The ASSERT on size ends only this helper, so the calling test continues with its next check.
  static void expect_points(const Call& c, const std::vector<P>& want) {
    const std::vector<P> got = pts(c);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, kTol) << "point " << i + 1;
      EXPECT_NEAR(got[i].y, want[i].y, kTol) << "point " << i + 1;
    }
  }
};

// ------------------------------------------------------------------ the y tick table
TEST_F(Draw, YTickTable) {
  // Each row gives a y range and the tick step and labels-per-tick that hstfrmplt must store. For
  // example, ymax 26 gives step 5 with a label every 2 ticks, and ymax 101 gives step 50 with a
  // label on each tick. The reversed range 10..3 falls back to step 1. The range of ±3e38 still
  // gives the largest step, 100000.
  use(1);
  struct Row {
    float ymin, ymax;
    int step, perlabel;
  };
  const Row rows[] = {
      {0, 5, 1, 1},           {0, 6, 1, 2},          {0, 10, 1, 2},         {0, 11, 5, 1},
      {0, 25, 5, 1},          {0, 26, 5, 2},         {0, 50, 5, 2},         {0, 51, 10, 2},
      {0, 100, 10, 2},        {0, 101, 50, 1},       {0, 250, 50, 1},       {0, 251, 50, 2},
      {0, 500, 50, 2},        {0, 501, 100, 2},      {0, 1000, 100, 2},     {0, 1001, 500, 1},
      {0, 2500, 500, 1},      {0, 2501, 500, 2},     {0, 5000, 500, 2},     {0, 5001, 1000, 2},
      {0, 10000, 1000, 2},    {0, 10001, 5000, 1},   {0, 25000, 5000, 1},   {0, 25001, 5000, 2},
      {0, 50000, 5000, 2},    {0, 50001, 10000, 2},  {0, 100000, 10000, 2}, {0, 100001, 50000, 1},
      {0, 250000, 50000, 1},  {0, 250001, 50000, 2}, {0, 500000, 50000, 2}, {0, 500001, 100000, 2},
      {10, 3, 1, 1},          {-3e38f, 3e38f, 100000, 2},
  };
  blkhst8.ipltypehst0[1] = 0;  // a bad type: nothing drawn, the table stored
  for (const Row& r : rows) {
    blkhst8.yminhst0[1] = r.ymin;
    blkhst8.ymaxhst0[1] = r.ymax;
    // Both values are preset to -7 so that a row passes only if hstfrmplt overwrites them.
    blkhst8.nytichst0[1] = -7;
    blkhst8.nylabhst0[1] = -7;
    int nb = 1;
    hstfrmplt(nb);
    SCOPED_TRACE(r.ymax);
    EXPECT_EQ(blkhst8.nytichst0[1], r.step);
    EXPECT_EQ(blkhst8.nylabhst0[1], r.perlabel);
  }
  EXPECT_TRUE(of("deline").empty());
  EXPECT_TRUE(of("detext2").empty());
}

// ------------------------------------------------------------------ rose circles
std::vector<float> circleradii() {
  // A circle's radius is the distance of its first point from the centre, at device (5, 5). Only
  // the 90-point deline calls are taken.
  std::vector<float> r;
  for (const Call& c : recdev::calls())
    if (c.op == "deline" && c.n == 90) r.push_back(std::hypot(c.x[0] - 5.0f, c.y[0] - 5.0f));
  return r;
}

// The radii follow the y ticks, as given per case in the table. With ymax 12 and step 5, the
// circles are at 5 and 10 plus a last one at 12. The case at 1e9 shows that the radius is the y
// value itself, and that a range of 64 so far from zero ends in the single circle at ymax. The
// tolerance scales with ymax.
TEST_F(Draw, RoseCirclesAtTheYTicks) {
  use(1);
  bins(1, 0.0f, 360.0f, 12);
  blkhst8.ipltypehst0[1] = 2;
  struct Case {
    float ymin, ymax;
    std::vector<float> radii;
  };
  const Case cases[] = {
      {0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {0, 10.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5f}},
      {0, 12, {5, 10, 12}},
      {0, 25, {5, 10, 15, 20, 25}},
      {0, 1.5f, {1.5f}},
      {1e9f, 1e9f + 64.0f, {1e9f + 64.0f}},
  };
  for (const Case& c : cases) {
    blkhst8.yminhst0[1] = c.ymin;
    blkhst8.ymaxhst0[1] = c.ymax;
    recdev::clear();
    int nb = 1;
    hstfrmplt(nb);
    SCOPED_TRACE(c.ymax);
    const std::vector<float> got = circleradii();
    ASSERT_EQ(got.size(), c.radii.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.radii[i], c.ymax * 1e-5f);
  }
}

TEST_F(Draw, FullCirclesOrSectorsThroughTheCentre) {
  rose(2, 2);
  struct Case {
    float xmax;
    bool full;
  };
  for (const Case c : {Case{359.9f, true}, Case{359.8f, false}, Case{180.0f, false}}) {
    bins(1, 0.0f, c.xmax, 1);
    recdev::clear();
    int nb = 1;
    hstfrmplt(nb);
    SCOPED_TRACE(c.xmax);
    const std::vector<Call> lines = of("deline", 90);
    ASSERT_EQ(lines.size(), 2u);  // radius 1 and 2
    for (const Call& l : lines) {
      const std::vector<P> p = pts(l);
      EXPECT_NEAR(p[89].x, p[0].x, kTol);
      EXPECT_NEAR(p[89].y, p[0].y, kTol);
      const bool centre = std::fabs(p[88].x) < kTol && std::fabs(p[88].y) < kTol;
      EXPECT_EQ(centre, !c.full);
      if (!c.full) {  // the arc ends at xmax
        const float r = std::hypot(p[0].x, p[0].y);
        EXPECT_NEAR(p[87].x, r * std::cos(rad(c.xmax)), 1e-3f);
        EXPECT_NEAR(p[87].y, r * std::sin(rad(c.xmax)), 1e-3f);
      }
    }
  }
}

// Ticks are the 2-point deline calls and start at radius 102 for a ymax of 100. Ticks longer than
// 4.5 units are majors, placed every perTick bounds from bound 1 and also at the last bound. With
// 10 bins and tick 4 they fall on bounds 1, 5, 9 and 11. Every other bound gets a minor tick, so
// majors plus minors make nbin + 1.
TEST_F(Draw, RadialTicksMajorsAndMinors) {
  rose(2, 100);
  struct Case {
    int nbin, perTick;
    std::vector<int> majors;  // bound numbers
  };
  const Case cases[] = {{72, 6, {1, 7, 13, 19, 25, 31, 37, 43, 49, 55, 61, 67, 73}},
                        {10, 4, {1, 5, 9, 11}}};
  for (const Case& c : cases) {
    int tic = c.perTick, lab = 1;
    float lo = 0, hi = 360;
    int nbin = c.nbin, nb = 1;
    std::string label(25, ' ');
    shstxbin2(lo, hi, nbin, tic, lab, label, nb, 1);
    recdev::clear();
    hstfrmplt(nb);
    std::vector<float> major, minor;
    for (const Call& l : of("deline", 2)) {
      const std::vector<P> p = pts(l);
      const float len = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
      EXPECT_NEAR(std::hypot(p[0].x, p[0].y), 102.0f, 1e-3f);
      // The angle is turned into degrees and folded into 0..360. The fmod at the comparison maps
      // 360 back to 0, so bound 73 of 72 bins matches bound 1.
      float a = std::atan2(p[0].y, p[0].x) * 180.0f / 3.14159265f;
      if (a < -1e-3f) a += 360.0f;
      (len > 4.5f ? major : minor).push_back(a);
    }
    const float w = 360.0f / static_cast<float>(c.nbin);
    ASSERT_EQ(major.size(), c.majors.size());
    for (std::size_t i = 0; i < major.size(); ++i) {
      const float want = std::fmod(w * static_cast<float>(c.majors[i] - 1), 360.0f);
      EXPECT_NEAR(std::fmod(major[i] + 1e-3f, 360.0f), want, 2e-3f);
    }
    EXPECT_EQ(static_cast<int>(minor.size()), c.nbin + 1 - static_cast<int>(c.majors.size()));
  }
}

// ------------------------------------------------------------------ the eight mappings
TEST_F(Draw, RoseMappings) {
  // Each of types 2 to 9 places x on the page with its own zero direction and sense of turn.
  // rosepoint gives (u, v), roseexchanged says whether to swap them, and roseangle gives the page
  // angle of x. For example, type 4 gives angle -30 and puts (30, 2) at (-2 sin 30, 2 cos 30) =
  // (-1, 1.732).
  const float c = std::cos(rad(30.0f)), s = std::sin(rad(30.0f));
  struct Case {
    int type;
    float t;  // angle of x = 30
    P point;  // page point of (30, 2)
  };
  const Case cases[] = {{2, 30, {2 * c, 2 * s}},   {3, -30, {2 * c, -2 * s}},
                        {4, -30, {-2 * s, 2 * c}}, {5, 30, {2 * s, 2 * c}},
                        {6, 210, {-2 * c, -2 * s}}, {7, 150, {-2 * c, 2 * s}},
                        {8, 150, {2 * s, -2 * c}}, {9, 210, {-2 * s, -2 * c}}};
  use(1);
  bins(1, 0.0f, 30.0f, 1);
  blkhst8.yminhst0[1] = 0;
  blkhst8.ymaxhst0[1] = 2;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    float u = 0, v = 0;
    hst::rosepoint(k.type, 30.0f, 2.0f, u, v);
    const P page = hst::roseexchanged(k.type) ? P{v, u} : P{u, v};
    EXPECT_NEAR(page.x, k.point.x, 1e-5f);
    EXPECT_NEAR(page.y, k.point.y, 1e-5f);
    EXPECT_NEAR(hst::roseangle(k.type, 30.0f), k.t, 1e-5f);
    // one sector 0..30 at radius 2: its arc starts at t(0) and ends at t(30)
    blkhst8.ipltypehst0[1] = k.type;
    recdev::clear();
    int nb = 1;
    hstfrmplt(nb);
    // The ticks at 1 and 2 give two outlines. The second one, at radius 2, starts at the page
    // angle of x = 0, and its index 87 ends the arc at the point that rosepoint gave.
    const std::vector<Call> sectors = of("deline", 90);
    ASSERT_EQ(sectors.size(), 2u);
    const std::vector<P> p = pts(sectors[1]);
    const bool ex = hst::roseexchanged(k.type);
    const float t0 = rad(hst::roseangle(k.type, 0.0f));
    const P first = {2 * std::cos(t0), 2 * std::sin(t0)};
    const P last = {2 * std::cos(rad(k.t)), 2 * std::sin(rad(k.t))};
    EXPECT_NEAR(p[0].x, ex ? first.y : first.x, 1e-4f);
    EXPECT_NEAR(p[0].y, ex ? first.x : first.y, 1e-4f);
    EXPECT_NEAR(p[87].x, ex ? last.y : last.x, 1e-4f);
    EXPECT_NEAR(p[87].y, ex ? last.x : last.y, 1e-4f);
    EXPECT_NEAR(p[87].x, k.point.x, 1e-4f);
    EXPECT_NEAR(p[87].y, k.point.y, 1e-4f);
  }
}

// ------------------------------------------------------------------ labels
TEST_F(Draw, RoseLabels) {
  // Labels 1 to 4 go right, top, left and bottom, 11 units out for a ymax of 10, in their full 25
  // characters. Labels 5, 6 and 8 go to the corners (±5, ±10), cut to 10 characters, as
  // "LowerRight-cut" shows. Label 7 is off, so seven texts are drawn, all upright.
  rose(5, 10);
  bins(1, 0.0f, 360.0f, 4);
  const char* texts[8] = {"Right", "Top", "Left", "Bottom", "LowerRight-cut", "UR", "UL", "LL"};
  for (int k = 1; k <= 8; ++k) {
    blkhst8.labelhst0(k, 1).set(texts[k - 1]);
    blkhst8.onlabelhst0(k, 1) = 1;
  }
  blkhst8.onlabelhst0(7, 1) = 0;
  int nb = 1;
  hstfrmplt(nb);
  const std::vector<Call> t = of("detext2");
  ASSERT_EQ(t.size(), 7u);
  struct Want {
    std::string text;
    P at;
    int just;
  };
  const Want want[7] = {{hst::fixlen("Right", 25), {11, 0}, -5},
                        {hst::fixlen("Top", 25), {0, 11}, -2},
                        {hst::fixlen("Left", 25), {-11, 0}, -7},
                        {hst::fixlen("Bottom", 25), {0, -11}, -10},
                        {"LowerRight", {5, -10}, -5},
                        {hst::fixlen("UR", 10), {5, 10}, -5},
                        {hst::fixlen("LL", 10), {-5, -10}, -7}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[static_cast<std::size_t>(i)].text, want[i].text);
    EXPECT_NEAR(t[static_cast<std::size_t>(i)].x[0] - 5.0f, want[i].at.x, kTol);
    EXPECT_NEAR(t[static_cast<std::size_t>(i)].y[0] - 5.0f, want[i].at.y, kTol);
    EXPECT_EQ(t[static_cast<std::size_t>(i)].just, want[i].just);
    EXPECT_EQ(t[static_cast<std::size_t>(i)].textangle, 0.0f);
  }
}

// On a type-1 box over 0..3 by 0..4, the titles in labels 5 and 8 are drawn even with their on
// flags at 0, the y title once on each annotated side. Label 6 appears only when it is on: centred
// (just -2) at x 1.5, just above the top at y 4.1, and kept at 25 characters.
TEST_F(Draw, BoxLabels) {
  sample(1, 11);
  blkhst8.labelhst0(5, 1).set("Xtitle");
  blkhst8.labelhst0(8, 1).set("Ytitle");
  blkhst8.labelhst0(6, 1).set("N = 5");
  blkhst8.onlabelhst0(5, 1) = 0;
  blkhst8.onlabelhst0(8, 1) = 0;
  for (int on : {0, 1}) {
    blkhst8.onlabelhst0(6, 1) = on;
    blkhst8.yminhst0[1] = 0;
    blkhst8.ymaxhst0[1] = 4;
    recdev::clear();
    int nb = 1;
    hstfrmplt(nb);
    int x = 0, y = 0, n6 = 0;
    for (const Call& c : of("detext2")) {
      if (c.text.find("Xtitle") == 0) ++x;
      if (c.text.find("Ytitle") == 0) ++y;
      if (c.text.find("N = 5") == 0) {
        ++n6;
        EXPECT_NEAR(c.x[0] - 5.0f, 1.5f, kTol);
        EXPECT_NEAR(c.y[0] - 5.0f, 4.1f, kTol);
        EXPECT_EQ(c.just, -2);
        EXPECT_EQ(c.text.size(), 25u);
      }
    }
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);  // both annotated vertical sides
    EXPECT_EQ(n6, on);
  }
}

// ------------------------------------------------------------------ values
TEST_F(Draw, StylesXY) {
  // On the sample counts 2, 0, 3: style 0 is the bare outline and style 10 the same outline closed
  // and filled. Style 1 draws bin by bin, with the empty bin as repeated points on the axis. Style
  // 11 draws one filled rectangle per bin, with the empty bin collapsing to a line. Style 12 draws
  // one unit square per counted value and nothing for bin 2.
  struct Case {
    int style;
    const char* op;
    std::vector<std::vector<P>> shapes;
  };
  const std::vector<P> outline = {{0, 0}, {0, 2}, {1, 2}, {1, 0}, {2, 0}, {2, 3}, {3, 3}, {3, 0}};
  std::vector<P> closed = outline;
  closed.push_back({0, 0});
  const Case cases[] = {
      {0, "deline", {outline}},
      {10, "depolygon", {closed}},
      {1, "deline", {{{0, 0}, {0, 2}, {1, 2}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 3}, {3, 3}, {3, 0}}}},
      {11,
       "depolygon",
       {{{0, 0}, {0, 2}, {1, 2}, {1, 0}, {0, 0}},
        {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {1, 0}},
        {{2, 0}, {2, 3}, {3, 3}, {3, 0}, {2, 0}}}},
      {12,
       "depolygon",
       {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}},
        {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {0, 1}},
        {{2, 0}, {2, 1}, {3, 1}, {3, 0}, {2, 0}},
        {{2, 1}, {2, 2}, {3, 2}, {3, 1}, {2, 1}},
        {{2, 2}, {2, 3}, {3, 3}, {3, 2}, {2, 2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    sample(1, c.style);
    recdev::clear();
    int nb = 1;
    hstvalplt(nb);
    // Each style must use only one kind of call, either lines or polygons.
    EXPECT_EQ(recdev::count(std::string(c.op) == "deline" ? "depolygon" : "deline"), 0);
    const std::vector<Call> got = of(c.op);
    ASSERT_EQ(got.size(), c.shapes.size());
    for (std::size_t i = 0; i < got.size(); ++i) expect_points(got[i], c.shapes[i]);
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(Draw, StylesRoseType2) {
  // one bin 0..90 holding 4: a triangle with a straight outer edge
  use(1);
  bins(1, 0.0f, 90.0f, 1);
  int nb = 1;
  hstclear(nb);
  const float v[] = {10, 20, 30, 40};
  hstadd(v, 4, nb);
  blkhst8.ipltypehst0[1] = 2;
  blkhst8.iplstylehst0[1] = 11;
  recdev::clear();
  hstvalplt(nb);
  std::vector<Call> got = of("depolygon");
  ASSERT_EQ(got.size(), 1u);
  expect_points(got[0], {{0, 0}, {4, 0}, {0, 4}, {0, 0}, {0, 0}});
  // style 12: a triangle out to radius 1, then bands with straight edges
  blkhst8.iplstylehst0[1] = 12;
  recdev::clear();
  hstvalplt(nb);
  got = of("depolygon");
  // Four values give four bands, one per unit of count. Only the first two are checked: the centre
  // triangle, and the band from 1 to 2, whose inner edge runs back from (0, 2) to (0, 1).
  ASSERT_EQ(got.size(), 4u);
  expect_points(got[0], {{0, 0}, {1, 0}, {0, 1}, {0, 0}, {0, 0}});
  expect_points(got[1], {{1, 0}, {2, 0}, {0, 2}, {0, 1}, {1, 0}});
  // style 0 on the sample: every point mapped, the outline starts and ends at the centre
  sample(2, 0);
  recdev::clear();
  hstvalplt(nb);
  got = of("deline");
  ASSERT_EQ(got.size(), 1u);
  std::vector<P> want;
  // Each outline point (x, count) maps to count times (cos x, sin x), with x in degrees.
  for (const P& q : std::vector<P>{{0, 0}, {0, 2}, {1, 2}, {1, 0}, {2, 0}, {2, 3}, {3, 3}, {3, 0}})
    want.push_back({q.y * std::cos(rad(q.x)), q.y * std::sin(rad(q.x))});
  expect_points(got[0], want);
}

// ------------------------------------------------------------------ attributes and resets
TEST_F(Draw, AttributesRestoredOnEveryPath) {
  // A final argument of 1 sets an attribute and 3 reads it back. After framing and drawing with
  // every type and style, bad ones included (types 0 and 10, style 5), the text angle 33,
  // alignment 9 and fill colour 3 must be as they were.
  float angle = 33.0f;
  stextangle(angle, 1);
  int just = 9;
  stextalign(just, 1);
  int fill = 3;
  sfillcolor(fill, 1);
  for (int type : {1, 2, 7, 0, 10}) {
    for (int style : {0, 1, 10, 11, 12, 5}) {
      sample(type, style);
      int nb = 1;
      hstfrmplt(nb);
      hstvalplt(nb);
      float a = 0;
      int j = 0, f = 0;
      stextangle(a, 3);
      stextalign(j, 3);
      sfillcolor(f, 3);
      EXPECT_EQ(a, 33.0f);
      EXPECT_EQ(j, 9);
      EXPECT_EQ(f, 3);
    }
  }
}

// Styles 0 and 1 only draw outlines, so a fill colour of 99 left in the record brings no message
// and stays as it is.
TEST_F(Draw, OutlinesNeverConsultTheFillColour) {
  for (int style : {0, 1}) {
    sample(1, style);
    blkhst8.iplflcolhst0[1] = 99;  // would be reported if it were set
    int nb = 1;
    hstvalplt(nb);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(blkhst8.iplflcolhst0[1], 99);
  }
}

// Type 0 and style 5 are each reported, type first. They are then replaced in the record by type 1
// and style 11, so the counts come out as three 5-point filled rectangles.
TEST_F(Draw, BadTypeAndStyleTwoFramesThenRectangles) {
  sample(0, 5);
  int nb = 1;
  hstvalplt(nb);
  const std::string t = out.str();
  const std::size_t a = t.find("Plot type =   0");
  const std::size_t b = t.find("Plot style =   5");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_EQ(blkhst8.ipltypehst0[1], 1);
  EXPECT_EQ(blkhst8.iplstylehst0[1], 11);
  EXPECT_EQ(of("depolygon", 5).size(), 3u);
}

// A number outside 1..nhst is reset to the last histogram, so 0 becomes 3 with three in use, and
// drawing goes on. With none in use, nb becomes 0, nothing is drawn, each call prints its reset
// once, and the text angle set before is kept.
TEST_F(Draw, NumberResetAndNoHistogram) {
  use(3);
  int nb = 0;
  hstfrmplt(nb);
  EXPECT_EQ(nb, 3);
  nb = 0;
  hstvalplt(nb);
  EXPECT_EQ(nb, 3);
  EXPECT_GT(recdev::calls().size(), 0u);
  use(0);
  recdev::clear();
  out.str("");
  float angle = 12.0f;
  stextangle(angle, 1);
  nb = 2;
  hstfrmplt(nb);
  EXPECT_EQ(nb, 0);
  nb = 2;
  hstvalplt(nb);
  EXPECT_EQ(nb, 0);
  EXPECT_TRUE(recdev::calls().empty());
  EXPECT_EQ(times("==> RESET histogram nb =   0"), 2);
  float a = 0;
  stextangle(a, 3);
  EXPECT_EQ(a, 12.0f);
}

// Completion of an empty histogram leaves ymin = ymax = 0. The frame then uses a y range of 1: the
// box top is the line at device y 6, and a rose gets one circle of radius 1. The stored ymax stays
// 0.
TEST_F(Draw, EmptyHistogramFramesWithRangeOne) {
  use(1);
  bins(1, 0.0f, 360.0f, 4);
  int nb = 1;
  hstclear(nb);
  hstcompend(nb);  // ymin = ymax = 0
  out.str("");
  recdev::clear();
  hstfrmplt(nb);
  EXPECT_EQ(out.str(), "");  // no axis warning
  bool top = false;
  for (const Call& c : of("deline", 2))
    if (std::fabs(c.y[0] - 6.0f) < kTol && std::fabs(c.y[1] - 6.0f) < kTol) top = true;
  EXPECT_TRUE(top);  // the box reaches y = 1
  blkhst8.ipltypehst0[1] = 2;
  recdev::clear();
  hstfrmplt(nb);
  const std::vector<float> r = circleradii();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0], 1.0f, kTol);
  EXPECT_EQ(blkhst8.ymaxhst0[1], 0.0f);
}

}  // namespace
}  // namespace torvanik::hsttest
