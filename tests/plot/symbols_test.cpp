// The symbol repertoire, as the device receives it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/plotopen.h"
#include "plot/symbols.h"
#include "plot/transforms.h"
#include "plot_fixture.h"

using namespace torvanik;
using torvanik::plottest::PlotTest;

namespace {

class Symbols : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    std::string name = "s.ps";
    plinit(name, 5);  // scale 28.35 points per cm
    int k = 1;
    ssubplot(k, 1);
    float a = 10, b = 10, c = 1, d = 0, e = 0, f = 1;
    sus2cm1(a, b, c, d, e, f, 1);
    recdev::clear();
  }
  // One symbol of type t and size s at user (0,0) = device (283.5, 283.5).
  void one(int t, float s = 0.4f) {
    plt2blk.symboltype = t;
    plt2blk.symbolsize = s;
    recdev::clear();
    const float x = 0, y = 0;
    ussymbol(&x, &y, 1);
  }
  // "deline:2" style summary of the device calls.
  static std::vector<std::string> shape() {
    std::vector<std::string> v;
    for (const auto& c : recdev::calls()) v.push_back(c.op + ":" + std::to_string(c.n));
    return v;
  }
  static constexpr float c0 = 10 * 28.35f;  // the centre in device units
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Symbols, CallsAndPointCountsOfEveryType) {
  const V circle = {"deline:20"}, fcircle = {"depolygon:20"};
  struct Case {
    int t;
    V calls;
  } cases[] = {
      {0, circle},   {1, circle},    {2, circle},   {18, circle},  {19, circle},
      {24, circle},  {30, circle},   {39, circle},  {41, circle},  {99, circle},
      {-30, fcircle}, {-1, fcircle},
      {std::numeric_limits<int>::min(), fcircle}, {std::numeric_limits<int>::max(), circle},
      {3, {"deline:4"}},   {-3, {"depolygon:4"}}, {4, {"deline:5"}},  {5, {"deline:6"}},
      {6, {"deline:7"}},   {7, {"deline:8"}},     {8, {"deline:9"}},  {9, {"deline:10"}},
      {-9, {"depolygon:10"}},
      {10, {"deline:2"}},  {-10, {"deline:2"}},   {11, {"deline:2"}}, {12, {"deline:2"}},
      {13, {"deline:2", "deline:2"}},             {-13, {"deline:2", "deline:2"}},
      {14, {"deline:2", "deline:2"}},             {15, V(3, "deline:2")},
      {16, V(3, "deline:2")},                     {-17, V(5, "deline:2")},
      {20, {"deline:20", "deline:2"}},            {-20, {"depolygon:20", "deline:2"}},
      {21, {"deline:20", "deline:2"}},            {-22, {"depolygon:20", "deline:2"}},
      {23, {"deline:20", "deline:2", "deline:2"}}, {-23, {"depolygon:20", "deline:2", "deline:2"}},
      {40, {"deline:5"}},  {-40, {"depolygon:5"}},
  };
  for (const Case& c : cases) {
    one(c.t);
    EXPECT_EQ(shape(), c.calls) << "type " << c.t;
  }
}

TEST_F(Symbols, Geometry) {
  const float r = 0.5f * 0.4f * 28.35f;
  EXPECT_NEAR(r, 5.67f, 1e-5f);
  // triangle: first vertex straight above the centre, closed on itself
  one(3);
  auto c = recdev::calls()[0];
  EXPECT_NEAR(c.x[0], c0, 1e-4f);
  EXPECT_NEAR(c.y[0], c0 + r, 1e-4f);
  EXPECT_EQ(c.x[3], c.x[0]);
  EXPECT_EQ(c.y[3], c.y[0]);
  EXPECT_LT(c.x[1], c0);  // counter-clockwise: the second vertex is on the left
  // type 4 stands on a corner
  one(4);
  c = recdev::calls()[0];
  EXPECT_NEAR(c.x[2], c0, 1e-4f);
  EXPECT_NEAR(c.y[2], c0 - r, 1e-4f);
  // type 40: sides parallel to the axes, corners at distance r
  one(40);
  c = recdev::calls()[0];
  const float a = r / 1.4142135f;
  const float sx[5] = {a, -a, -a, a, a}, sy[5] = {a, a, -a, -a, a};
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(c.x[j], c0 + sx[j], 1e-4f);
    EXPECT_NEAR(c.y[j], c0 + sy[j], 1e-4f);
  }
  // circle: starts to the right, point 20 closes on point 1 (a 19-gon)
  one(1);
  c = recdev::calls()[0];
  EXPECT_NEAR(c.x[0], c0 + r, 1e-4f);
  EXPECT_NEAR(c.y[0], c0, 1e-4f);
  EXPECT_NEAR(c.x[19], c.x[0], 1e-3f);
  EXPECT_NEAR(c.y[19], c.y[0], 1e-3f);
  EXPECT_GT(c.y[1], c0);
  // point: two coinciding points at the centre
  one(10);
  c = recdev::calls()[0];
  EXPECT_EQ(c.x, (std::vector<float>{c0, c0}));
  // plus: horizontal then vertical; circle with plus: vertical then horizontal
  one(13);
  EXPECT_NEAR(recdev::calls()[0].x[0], c0 - r, 1e-4f);
  EXPECT_NEAR(recdev::calls()[1].y[0], c0 - r, 1e-4f);
  one(23);
  EXPECT_NEAR(recdev::calls()[1].y[0], c0 - r, 1e-4f);
  EXPECT_NEAR(recdev::calls()[2].x[0], c0 - r, 1e-4f);
  // three-rayed star: rays from the centre to (c,-h), (0,r), (-c,-h)
  one(16);
  const auto& l = recdev::calls();
  EXPECT_EQ(l[0].x[0], c0);
  EXPECT_NEAR(l[0].x[1], c0 + 0.8660254f * r, 1e-4f);
  EXPECT_NEAR(l[0].y[1], c0 - 0.5f * r, 1e-4f);
  EXPECT_NEAR(l[1].y[1], c0 + r, 1e-4f);
  EXPECT_NEAR(l[2].x[1], c0 - 0.8660254f * r, 1e-4f);
  // five-rayed star: the third ray straight up, the first at -54 degrees
  one(17);
  EXPECT_NEAR(recdev::calls()[2].y[1], c0 + r, 1e-4f);
  EXPECT_NEAR(recdev::calls()[0].x[1], c0 + r * std::cos(0.9424778f), 1e-4f);
  EXPECT_NEAR(recdev::calls()[0].y[1], c0 - r * std::sin(0.9424778f), 1e-4f);
}

TEST_F(Symbols, SizeZeroAndNegative) {
  one(5, 0);
  for (std::size_t i = 0; i < recdev::calls()[0].x.size(); ++i) {
    EXPECT_EQ(recdev::calls()[0].x[i], c0);
    EXPECT_EQ(recdev::calls()[0].y[i], c0);
  }
  one(3, -0.4f);  // turned through 180 degrees: a vertex straight below
  EXPECT_NEAR(recdev::calls()[0].x[0], c0, 1e-4f);
  EXPECT_NEAR(recdev::calls()[0].y[0], c0 - 5.67f, 1e-4f);
}

TEST_F(Symbols, EveryPointInOrderAndShapeFollowsOnlyTheCentre) {
  int k = 2;
  ssubplot(k, 1);
  float a = 0, b = 0, c = 5, d = 0, e = 0, f = 0.1f;  // very unequal user scales
  sus2cm1(a, b, c, d, e, f, 1);
  plt2blk.symboltype = 40;
  plt2blk.symbolsize = 0.4f;
  recdev::clear();
  const float x[3] = {0, 1, 2}, y[3] = {0, 10, 20};
  ussymbol(x, y, 3);
  ASSERT_EQ(recdev::count("deline"), 3);
  for (int i = 0; i < 3; ++i) {
    const auto& call = recdev::calls()[static_cast<std::size_t>(i)];
    const float cx = 5 * x[i] * 28.35f, cy = 0.1f * y[i] * 28.35f;
    const float w = call.x[0] - call.x[1], h = call.y[1] - call.y[2];
    EXPECT_NEAR(w, h, 1e-3f);  // still a square
    EXPECT_NEAR(0.5f * (call.x[0] + call.x[1]), cx, 1e-3f);
    EXPECT_NEAR(0.5f * (call.y[1] + call.y[2]), cy, 1e-3f);
  }
}

TEST_F(Symbols, NothingForNoPointsOrNonFiniteCentres) {
  plt2blk.symboltype = 1;
  plt2blk.symbolsize = 0.4f;
  const float x[2] = {std::nanf(""), 1}, y[2] = {0, 1};
  ussymbol(x, y, 0);
  ussymbol(x, y, -2);
  EXPECT_EQ(recdev::calls().size(), 0u);
  ussymbol(x, y, 2);
  EXPECT_EQ(recdev::count("deline"), 1);  // only the finite point
}
