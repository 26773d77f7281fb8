// Polylines, polygons and texts: chunking through the 501-point buffer.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/plotopen.h"
#include "plot/primitives.h"
#include "plot/transforms.h"
#include "plot_fixture.h"

using namespace torvanik;
using torvanik::plottest::PlotTest;
using Ops = std::vector<std::string>;

namespace {

// Fixture for the chunking tests. It opens a plot on the recording device at scale 1 and gives
// subplot 1 an identity user-to-cm transform with zero offset. Because of that, every x a device
// call receives equals the point number that make wrote.
class Primitives : public PlotTest {
 protected:
  // Point arrays shared by the cases of one test; make resizes and refills them before each use.
  std::vector<float> xs, ys;
  void SetUp() override {
    PlotTest::SetUp();
    recdev::set_scale(1);  // device units = cm, so points are easy to follow
    std::string name = "p.ps";
    plinit(name, 5);
    int k = 1;
    ssubplot(k, 1);
    // identity user-to-cm transform with a zero offset
    float a = 0, b = 0, c = 1, d = 0, e = 0, f = 1;
    // Arguments go in the order offset x, offset y, xx, xy, yx, yy. Inter 1 stores the caller's
    // values as given, with no dialogue.
    sus2cm1(a, b, c, d, e, f, 1);
    // The set-up's own device calls and output are discarded, so each test sees only what it
    // causes itself.
    recdev::clear();
    out.str("");
  }
  // Points numbered 1..n: x = index, y = -index.
  void make(int n) {
    // A count of zero or less still gets one element, so that data() points at a real array. For
    // example, make(0) gives the single point (1, -1).
    xs.resize(static_cast<std::size_t>(n > 0 ? n : 1));
    ys.resize(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
      xs[i] = static_cast<float>(i + 1);
      ys[i] = -static_cast<float>(i + 1);
    }
  }
  // The first and last point index (x) and the count of each device call.
  static std::vector<std::vector<int>> pieces() {
    std::vector<std::vector<int>> v;
    for (const auto& c : recdev::calls())
      v.push_back({static_cast<int>(c.x.front()), static_cast<int>(c.x.back()), c.n});
    return v;
  }
};

}  // namespace

// buffer2 copies up to nbufmax points, starting at the 1-based index is, and sets nbuf to the
// count. It moves is onto the last point copied, so the next chunk starts on that same point.
// Trace: {4,1} copies 1..4 and leaves is at 4; {4,4} copies 4..7. {4,9} finds only points 9 and
// 10, so nbuf is 2. {4,10} copies one point and is stays at 10.
TEST_F(Primitives, Buffer2Chunks) {
  const int nx = 10;
  float xin[nx], yin[nx];
  for (int i = 0; i < nx; ++i) {
    xin[i] = static_cast<float>(i + 1);
    yin[i] = static_cast<float>(100 + i + 1);
  }
  struct Case {
    int nbufmax, is, nbuf_out, is_out;
  } cases[] = {{4, 1, 4, 4}, {4, 4, 4, 7}, {4, 7, 4, 10}, {4, 9, 2, 10}, {20, 1, 10, 10},
               {1, 5, 1, 5},  {4, 10, 1, 10}};
  for (const Case& c : cases) {
    float xb[20] = {}, yb[20] = {};
    int nbuf = -1, is = c.is;
    buffer2(xb, yb, c.nbufmax, nbuf, xin, yin, nx, is);
    EXPECT_EQ(nbuf, c.nbuf_out) << c.is;
    EXPECT_EQ(is, c.is_out) << c.is;
    EXPECT_EQ(xb[0], static_cast<float>(c.is));
    // The last y copied is 100 plus is_out, which shows that the buffer ends exactly on point
    // is_out.
    EXPECT_EQ(yb[nbuf - 1], static_cast<float>(100 + c.is_out));
  }
  EXPECT_EQ(text(), "");
}

// If is is past nx, buffer2 prints an error and leaves is, nbuf and both buffers as they were. The
// typed newline answers the error's pause.
TEST_F(Primitives, Buffer2PastTheEnd) {
  float xin[6] = {}, yin[6] = {};
  float xb[4] = {9, 9, 9, 9}, yb[4] = {9, 9, 9, 9};
  int nbuf = 33, is = 7;
  typed("\n");
  buffer2(xb, yb, 4, nbuf, xin, yin, 6, is);
  EXPECT_EQ(is, 7);
  EXPECT_EQ(nbuf, 33);
  EXPECT_EQ(xb[0], 9);
  EXPECT_TRUE(says(" is =      7 > nx =      6\n attempt to read past array\n")) << text();
  EXPECT_TRUE(says("ERROR"));
}

// usline sends at most 501 points per deline. Each further piece starts on the last point of the
// one before, so the drawn line has no gaps. For example, 1002 points give 1..501, 501..1001 and
// 1001..1002.
TEST_F(Primitives, PolylineChunks) {
  struct Case {
    int n;
    std::vector<std::vector<int>> pieces;
  } cases[] = {
      {1, {{1, 1, 1}}},
      {2, {{1, 2, 2}}},
      {501, {{1, 501, 501}}},
      {502, {{1, 501, 501}, {501, 502, 2}}},
      {1001, {{1, 501, 501}, {501, 1001, 501}}},
      {1002, {{1, 501, 501}, {501, 1001, 501}, {1001, 1002, 2}}},
  };
  for (const Case& c : cases) {
    make(c.n);
    recdev::clear();
    usline(xs.data(), ys.data(), c.n);
    EXPECT_EQ(recdev::count("deline"), static_cast<int>(c.pieces.size())) << c.n;
    EXPECT_EQ(pieces(), c.pieces) << c.n;
    // Checking y = -x in each call shows that every chunk keeps x and y paired.
    for (const auto& call : recdev::calls())
      for (std::size_t i = 0; i < call.x.size(); ++i) EXPECT_EQ(call.y[i], -call.x[i]);
  }
  EXPECT_EQ(text(), "");  // polylines never warn
  // cmline chunks the same way
  make(502);
  recdev::clear();
  cmline(xs.data(), ys.data(), 502);
  EXPECT_EQ(pieces(), (std::vector<std::vector<int>>{{1, 501, 501}, {501, 502, 2}}));
}

// A count below one reaches buffer2 unchanged, so buffer2 prints its past-the-end error with nx
// equal to the count, and nothing is sent.
TEST_F(Primitives, CountBelowOneSendsNothing) {
  float x = 1, y = 1;
  for (int n : {0, -5}) {
    out.str("");
    recdev::clear();
    typed("\n");
    usline(&x, &y, n);
    EXPECT_EQ(recdev::calls().size(), 0u);
    EXPECT_TRUE(says(" is =      1 > nx = " + fmt_i(n, 6) + "\n")) << text();
  }
}

// uspolygon splits at 501 points with shared end points, like usline. Each split after the first
// piece prints a "Decomposing" warning and pauses, and three typed newlines cover those pauses.
// For example, 502 points give 1 warning and 1200 points give 2.
TEST_F(Primitives, PolygonPieces) {
  struct Case {
    int n, warnings;
    std::vector<std::vector<int>> pieces;
  } cases[] = {
      {3, 0, {{1, 3, 3}}},
      {501, 0, {{1, 501, 501}}},
      {502, 1, {{1, 501, 501}, {501, 502, 2}}},
      {1200, 2, {{1, 501, 501}, {501, 1001, 501}, {1001, 1200, 200}}},
  };
  for (const Case& c : cases) {
    make(c.n);
    recdev::clear();
    out.str("");
    typed("\n\n\n");
    uspolygon(xs.data(), ys.data(), c.n);
    EXPECT_EQ(recdev::count("depolygon"), static_cast<int>(c.pieces.size())) << c.n;
    EXPECT_EQ(pieces(), c.pieces) << c.n;
    const std::string s = text();
    int w = 0;
    // Counts each warning by searching again from just past the previous match.
    for (auto p = s.find("==> Decomposing in smaller polygons"); p != std::string::npos;
         p = s.find("==> Decomposing in smaller polygons", p + 1))
      ++w;
    EXPECT_EQ(w, c.warnings) << c.n;
    if (c.warnings > 0) {
      EXPECT_TRUE(says(" Polygone vertices = " + fmt_i(c.n, 6) + "\n"
                       " Plot buffer size  =    501\n")) << s;
    }
  }
}

// Subplot 2 gets offset (5,6), xx 2 and yy 3. cmline ignores this and passes cm values through at
// scale 1. usline maps x to 2x+5 (giving 7, 9) and y to 3y+6 (giving 9, 12).
TEST_F(Primitives, CmLineIgnoresTheSubplotUserLineFollowsIt) {
  int k = 2;
  ssubplot(k, 1);
  float a = 5, b = 6, c = 2, d = 0, e = 0, f = 3;
  sus2cm1(a, b, c, d, e, f, 1);
  float x[2] = {1, 2}, y[2] = {1, 2};
  recdev::clear();
  cmline(x, y, 2);
  usline(x, y, 2);
  ASSERT_EQ(recdev::count("deline"), 2);
  const auto& cm = recdev::calls()[0];
  const auto& us = recdev::calls()[1];
  EXPECT_EQ(cm.x, (std::vector<float>{1, 2}));
  EXPECT_EQ(us.x, (std::vector<float>{7, 9}));
  EXPECT_EQ(us.y, (std::vector<float>{9, 12}));
  EXPECT_EQ(x[0], 1);  // the caller's arrays are never changed
}

// ustext2 moves the anchor (1,1) through the user transform to (7,9), while cmtext2 keeps it at
// (1,1). The string reaches the device unchanged, leading and trailing spaces included.
TEST_F(Primitives, TextsAnchorAndFullLength) {
  int k = 2;
  ssubplot(k, 1);
  float a = 5, b = 6, c = 2, d = 0, e = 0, f = 3;
  sus2cm1(a, b, c, d, e, f, 1);
  recdev::clear();
  const std::string t = "  depth   ";
  ustext2(1, 1, t);
  cmtext2(1, 1, t);
  ASSERT_EQ(recdev::count("detext2"), 2);
  EXPECT_EQ(recdev::calls()[0].x[0], 7);
  EXPECT_EQ(recdev::calls()[0].y[0], 9);
  EXPECT_EQ(recdev::calls()[1].x[0], 1);
  EXPECT_EQ(recdev::calls()[0].text, t);  // trimming is the device's business
}

TEST_F(Primitives, NonFinitePointsAreNotSent) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  make(1001);
  xs[600] = nan;  // point 601, in the second chunk only
  usline(xs.data(), ys.data(), 1001);
  // The line is broken at the point: the finite runs on either side are drawn.
  EXPECT_EQ(pieces(),
            (std::vector<std::vector<int>>{{1, 501, 501}, {501, 600, 100}, {602, 1001, 400}}));
  recdev::clear();
  float px[3] = {0, inf, 2}, py[3] = {0, 1, 2};
  uspolygon(px, py, 3);
  ustext2(nan, 1, "x");
  cmtext2(1, -inf, "x");
  EXPECT_EQ(recdev::calls().size(), 0u) << recdev::dump();
  cmline(px, py, 3);
  EXPECT_EQ(recdev::count("deline"), 2) << recdev::dump();
  for (const auto& c : recdev::calls()) EXPECT_EQ(c.n, 1);
  recdev::clear();
  float qx[5] = {nan, nan, 3, 4, nan}, qy[5] = {0, 0, 0, 0, 0};
  usline(qx, qy, 5);
  EXPECT_EQ(pieces(), (std::vector<std::vector<int>>{{3, 4, 2}}));
  recdev::clear();
  // huge but finite user values are drawn, saturated inside the device range
  float hx[2] = {0, 3.0e38f}, hy[2] = {0, 0};
  usline(hx, hy, 2);
  ASSERT_EQ(recdev::count("deline"), 1);
  EXPECT_EQ(recdev::calls().back().x[1], devmax);
}
