// Drawing a box: which border value governs which side for every direction of the two
// ranges and either sign of the subplot's transform, ticks pointing out of the box,
// mark lines, and the box drawn from the records.
#include <cmath>
#include <string>
#include <vector>

#include "axes_fixture.h"
#include "plot/plotopen.h"
#include "plot/transforms.h"

using namespace torvanik;
using torvanik::axestest::AxesTest;

namespace {

struct Seg {
  float x1, y1, x2, y2;
};

class BoxDraw : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    recdev::set_scale(1);  // device units are centimetres
    std::string name = "box.ps";
    plinit(name, 5);
    transform(1.0f, 1.0f);
    recdev::clear();
    out.str("");
  }
  // Subplot 1 with page origin (5, 5) and the diagonal matrix (sx, sy).
  static void transform(float sx, float sy) {
    int k = 1;
    ssubplot(k, 1);
    float a = 5, b = 5, c = sx, d = 0, e = 0, f = sy;
    sus2cm1(a, b, c, d, e, f, 1);
  }
  static std::vector<Seg> segments(float len) {
    std::vector<Seg> v;
    for (const auto& c : recdev::calls()) {
      if (c.op != "deline" || c.n != 2) continue;
      const Seg s{c.x[0], c.y[0], c.x[1], c.y[1]};
      if (len < 0.0f || std::fabs(std::hypot(s.x2 - s.x1, s.y2 - s.y1) - len) < 1e-4f)
        v.push_back(s);
    }
    return v;
  }
  static std::vector<std::string> texts() {
    std::vector<std::string> v;
    for (const auto& c : recdev::calls())
      if (c.op == "detext2") v.push_back(c.text);
    return v;
  }
  // x annotation 0..10 by 5 ("X"), y annotation 0..100 by 50 ("Y"), size 0.5 cm.
  static void box(float x1, float x2, float y1, float y2, int mark, int top, int bottom,
                  int left, int right) {
    usbax6(x1, x2, y1, y2, 0, 10, 5, "X", 0, 0.5f, 5, 1, 0, 100, 50, "Y", 0, 0.5f, 5, 1, mark,
           top, bottom, left, right);
  }
};

}  // namespace

// For each case the side that one border value governs must carry the annotation:
// its ticks stand on the page line of that side and point out of the box.
TEST_F(BoxDraw, EachBorderValueGovernsItsUserSide) {
  struct Case {
    float x1, x2, y1, y2, sy;
  } cases[] = {
      {0, 10, 0, 8, 1},   // normal
      {10, 0, 0, 8, 1},   // reversed x
      {0, 10, 8, 0, 1},   // reversed y
      {0, 10, 0, 8, -1},  // negative determinant
      {10, 0, 8, 0, 1},   // both reversed
      {10, 0, 0, 8, -1},  // reversed x, negative determinant
      {0, 10, 8, 0, -1},
      {10, 0, 8, 0, -1},
  };
  enum { kTop, kBottom, kLeft, kRight };
  for (const Case& c : cases) {
    transform(1.0f, c.sy);
    // the page rectangle of the box
    const float px1 = 5.0f + std::fmin(c.x1, c.x2), px2 = 5.0f + std::fmax(c.x1, c.x2);
    const float pya = 5.0f + c.sy * c.y1, pyb = 5.0f + c.sy * c.y2;
    const float py1 = std::fmin(pya, pyb), py2 = std::fmax(pya, pyb);
    for (int side = kTop; side <= kRight; ++side) {
      SCOPED_TRACE(testing::Message() << "x " << c.x1 << ".." << c.x2 << " y " << c.y1 << ".."
                                      << c.y2 << " det " << c.sy << " side " << side);
      recdev::clear();
      box(c.x1, c.x2, c.y1, c.y2, 0, side == kTop, side == kBottom, side == kLeft,
          side == kRight);
      // the page line of the governed side, from its user value
      const float ytop = std::fmax(c.y1, c.y2), ybot = std::fmin(c.y1, c.y2);
      const float xleft = std::fmin(c.x1, c.x2), xright = std::fmax(c.x1, c.x2);
      const auto ticks = segments(0.2f);
      const bool horiz = side == kTop || side == kBottom;
      ASSERT_EQ(ticks.size(), 3u);
      for (const Seg& t : ticks) {
        if (horiz) {
          EXPECT_FLOAT_EQ(t.y1, 5.0f + c.sy * (side == kTop ? ytop : ybot));
        } else {
          EXPECT_FLOAT_EQ(t.x1, 5.0f + (side == kLeft ? xleft : xright));
        }
        // the far end lies outside the rectangle
        const bool inside = t.x2 > px1 + 1e-4f && t.x2 < px2 - 1e-4f && t.y2 > py1 + 1e-4f &&
                            t.y2 < py2 - 1e-4f;
        EXPECT_FALSE(inside);
        EXPECT_TRUE(t.x2 < px1 - 0.1f || t.x2 > px2 + 0.1f || t.y2 < py1 - 0.1f ||
                    t.y2 > py2 + 0.1f);
      }
      // the sub-ticks too
      for (const Seg& t : segments(0.1f)) {
        EXPECT_TRUE(t.x2 < px1 - 0.05f || t.x2 > px2 + 0.05f || t.y2 < py1 - 0.05f ||
                    t.y2 > py2 + 0.05f);
      }
      // horizontal sides carry the x annotation, vertical ones the y annotation
      const std::vector<std::string> want =
          horiz ? std::vector<std::string>{"0", "5", "10", "X"}
                : std::vector<std::string>{"0", "50", "100", "Y"};
      EXPECT_EQ(texts(), want);
      // and every text anchor lies outside the box
      for (const auto& call : recdev::calls()) {
        if (call.op != "detext2") continue;
        EXPECT_TRUE(call.x[0] < px1 || call.x[0] > px2 || call.y[0] < py1 || call.y[0] > py2);
      }
      // the three other sides are plain lines along the rectangle
      EXPECT_EQ(segments(-1.0f).size(), 1u + 3u + 8u + 3u);
    }
  }
}

TEST_F(BoxDraw, PlainRectangle) {
  box(0, 10, 0, 8, 0, 0, 0, 0, 0);
  EXPECT_EQ(recdev::ops(), (std::vector<std::string>{"deline", "deline", "deline", "deline"}));
  const auto s = segments(-1.0f);
  // top, bottom, x start, x end
  const Seg want[4] = {{5, 13, 15, 13}, {5, 5, 15, 5}, {5, 5, 5, 13}, {15, 5, 15, 13}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s[i].x1, want[i].x1);
    EXPECT_EQ(s[i].y1, want[i].y1);
    EXPECT_EQ(s[i].x2, want[i].x2);
    EXPECT_EQ(s[i].y2, want[i].y2);
  }
  EXPECT_EQ(text(), "");
}

TEST_F(BoxDraw, EveryNonZeroBorderDrawsTheFullAxis) {
  box(0, 10, 0, 8, 0, 1, 1, 1, 1);
  const std::string full = recdev::dump();
  EXPECT_EQ(recdev::count("detext2"), 4 * 4);  // both x titles, both y titles
  for (int v : {2, 3, 4, 5, -1}) {
    recdev::clear();
    box(0, 10, 0, 8, 0, v, v, v, v);
    EXPECT_EQ(recdev::dump(), full) << v;
  }
}

TEST_F(BoxDraw, MarkLines) {
  struct Case {
    float x1, x2, y1, y2;
    int mark;
    int lines;
    bool vertical, horizontal;
  } cases[] = {
      {-5, 5, 0, 8, 1, 5, true, false},  {5, -5, 0, 8, 1, 4, false, false},
      {0, 5, 0, 8, 1, 4, false, false},  {-5, 5, 0, 8, 2, 4, false, false},
      {-5, 5, 0, 8, 0, 4, false, false}, {0, 5, -4, 4, 1, 5, false, true},
      {-5, 5, -4, 4, 1, 6, true, true},  {0, 5, 4, -4, 1, 4, false, false},
      {-5, 0, 0, 8, 1, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " " << c.y1 << ".." << c.y2
                                    << " mark " << c.mark);
    recdev::clear();
    box(c.x1, c.x2, c.y1, c.y2, c.mark, 0, 0, 0, 0);
    const auto s = segments(-1.0f);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(c.lines));
    std::size_t k = 4;
    if (c.vertical) {
      EXPECT_EQ(s[k].x1, 5.0f);
      EXPECT_EQ(s[k].x2, 5.0f);
      EXPECT_EQ(s[k].y1, 5.0f + c.y1);
      EXPECT_EQ(s[k].y2, 5.0f + c.y2);
      ++k;
    }
    if (c.horizontal) {
      EXPECT_EQ(s[k].y1, 5.0f);
      EXPECT_EQ(s[k].y2, 5.0f);
      EXPECT_EQ(s[k].x1, 5.0f + c.x1);
      EXPECT_EQ(s[k].x2, 5.0f + c.x2);
    }
  }
}

// ---------------------------------------------------------------- box 1 from the records

TEST_F(BoxDraw, BoxOneFromTheRecords) {
  snaxis(5);
  float u1 = 100, u2 = 0, w1 = 100, w2 = 0, wd = -50, sz = 0.4f;
  std::string lab = "Depth";
  int nd = 1, ns = 2, nl = 2;
  s1axis1(u1, u2, w1, w2, wd, sz, lab, nd, ns, nl, 4, 1);
  int ix = 3, iy = 4, l = 1, r = 0, b = 2, t = 0, clip = 1, mark = 1;
  std::string blab = "panel";
  s1bx2d(ix, iy, l, r, b, t, clip, mark, blab, 1, 1);
  out.str("");
  recdev::clear();
  d1bx2d(1);
  const std::string drawn = recdev::dump();
  ASSERT_GT(recdev::count("detext2"), 0);
  recdev::clear();
  usbax6(0, 10, 100, 0, 0, 10, 5, "Generic 0-10 axis             ", 0, 0.5f, 5, 1, 100, 0, -50,
         "Depth                         ", 1, 0.4f, 2, 2, 1, 0, 2, 1, 0);
  EXPECT_EQ(recdev::dump(), drawn);
  EXPECT_EQ(text(), "");
}

TEST_F(BoxDraw, BoxNumbersAndAxisNumbersRefused) {
  snaxis(5);
  for (int ibox : {0, 2}) {
    out.str("");
    recdev::clear();
    d1bx2d(ibox);
    EXPECT_EQ(recdev::calls().size(), 0u);
    EXPECT_TRUE(says(" trying to draw box nb = " + fmt_i(ibox, 4) +
                     "\n max box nb =    1\n ===> NO ACTION\n"));
    EXPECT_TRUE(says("d1bx2d"));
  }
  // box 1 before it was ever stored, and with a bad axis number in the record
  struct Case {
    int ix, iy, shown;
  } cases[] = {{0, 0, 0}, {1, 16, 16}, {-3, 2, -3}};
  for (const Case& c : cases) {
    out.str("");
    recdev::clear();
    axisblk7a.ibxaxis[1] = c.ix;
    axisblk7a.ibyaxis[1] = c.iy;
    d1bx2d(1);
    EXPECT_EQ(recdev::calls().size(), 0u);
    EXPECT_TRUE(says(" trying to draw axis nb = " + fmt_i(c.shown, 4) +
                     "\n max axis nb =   15\n ===> NO ACTION\n"))
        << text();
  }
}
