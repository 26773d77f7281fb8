// Framing a depth-log panel (which sides are annotated, the title, depth downward,
// what is kept for later panels) and picking the points of one class.
#include <string>
#include <vector>

#include "plot/plotopen.h"
#include "plot/plt1blk.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "recdev/recdev.h"
#include "wellplot_fixture.h"

using namespace torvanik;
using torvanik::welltest::WellPlotTest;

namespace {

// Subplot 9 of the landscape page: x 2.5 to 5.5 cm, y 2.5 to 17.5 cm.
constexpr float kLeft = 2.5f, kRight = 5.5f, kBottom = 2.5f, kTop = 17.5f;

// Each test starts after the plot file log.ps is opened and box 1 is set with bottom and top
// switches 0. The device record and the captured console output are emptied last, so a test sees
// only what its own calls draw or print.
class LogBox : public WellPlotTest {
 protected:
  void SetUp() override {
    WellPlotTest::SetUp();
    recdev::set_scale(1);  // device units are centimetres
    std::string name = "log.ps";
    plinit(name, 5);
    swellplot(5);
    setbox(0, 0);
    recdev::clear();
    out.str("");
  }
  // Box 1 with the given bottom and top switches, left and right annotated.
  static void setbox(int bottom, int top) {
    int ix = 1, iy = 2, il = 1, ir = 1, ib = bottom, it = top, ic = 0, im = 0;
    std::string lab(bxlablen, ' ');
    s1bx2d(ix, iy, il, ir, ib, it, ic, im, lab, 1, 1);
  }
  // Which sides carry texts (tick labels, axis titles), from their anchors.
  struct Sides {
    bool left = false, right = false, bottom = false, top = false;
  };
  // Sorts each recorded detext2 call by its first anchor against the edges of subplot 9. Only
  // anchors strictly outside the box count, and one text can mark two sides: an anchor at x 2.0, y
  // 1.0 marks both left and bottom.
  static Sides annotated() {
    Sides s;
    for (const auto& c : recdev::calls()) {
      if (c.op != "detext2") continue;
      if (c.x[0] < kLeft) s.left = true;
      if (c.x[0] > kRight) s.right = true;
      if (c.y[0] < kBottom) s.bottom = true;
      if (c.y[0] > kTop) s.top = true;
    }
    return s;
  }
  // The drawn texts, in the order they were recorded.
  static std::vector<std::string> texts() {
    std::vector<std::string> v;
    for (const auto& c : recdev::calls())
      if (c.op == "detext2") v.push_back(c.text);
    return v;
  }
  // Lines plus texts; 0 means nothing reached the device.
  static int drawn() { return recdev::count("deline") + recdev::count("detext2"); }
  // Axis i's stored title, compared against padded() because it is held blank-filled.
  static std::string label(int i) { return axisblk7b.walab[i]; }
};

// Pads with blanks to axlablen, as stored titles are held. For example, "C1" becomes "C1" followed
// by axlablen - 2 blanks; a longer string is cut to axlablen.
std::string padded(const std::string& s) {
  std::string r = s;
  r.resize(axlablen, ' ');
  return r;
}

}  // namespace

// With bottom and top switched off by SetUp, mode 1 annotates left, 2 right, 3 both and 4 neither.
// ibborder(1,1) and ibborder(2,1) hold the left and right switches as 1 or 0, and box 1 records
// axes 3 and 1 on subplot 9.
TEST_F(LogBox, AnnotationModeChoosesTheAnnotatedSides) {
  struct Case {
    int iannot;
    bool left, right;
  };
  for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true},
                       Case{4, false, false}}) {
    SCOPED_TRACE(c.iannot);
    recdev::clear();
    slogbox(9, 3, 1, c.iannot, "AzCmax");
    const Sides s = annotated();
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.right, c.right);
    EXPECT_FALSE(s.bottom);
    EXPECT_FALSE(s.top);
    EXPECT_GE(recdev::count("deline"), 4);  // the frame is drawn
    EXPECT_EQ(axisblk7a.ibborder(1, 1), c.left ? 1 : 0);
    EXPECT_EQ(axisblk7a.ibborder(2, 1), c.right ? 1 : 0);
    EXPECT_EQ(axisblk7a.ibxaxis[1], 3);
    EXPECT_EQ(axisblk7a.ibyaxis[1], 1);
    EXPECT_EQ(plt1blk.isub, 9);
  }
  // None of the four modes prints anything.
  EXPECT_EQ(out.str(), "");
}

// A right-annotated panel on subplot 10, axis 4 comes first. Mode 0 then stores the title, subplot
// and axis but draws nothing and changes no side switch, so left stays 0 and right stays 1.
TEST_F(LogBox, ModeZeroSetsEverythingAndDrawsNothing) {
  slogbox(10, 4, 1, 2, "C1");  // right side annotated
  recdev::clear();
  slogbox(9, 3, 1, 0, "Quiet panel");
  EXPECT_EQ(drawn(), 0);
  EXPECT_EQ(label(3), padded("Quiet panel"));
  EXPECT_EQ(plt1blk.isub, 9);
  EXPECT_EQ(axisblk7a.ibxaxis[1], 3);
  EXPECT_EQ(axisblk7a.ibborder(1, 1), 0);
  EXPECT_EQ(axisblk7a.ibborder(2, 1), 1);
  float x0, y0, xl, yl, xu1, xu2, yu1, yu2;
  int iso;
  sus2cm3(x0, y0, xl, yl, xu1, xu2, yu1, yu2, iso, 3);
  EXPECT_EQ(xu1, 0.0f);
  EXPECT_EQ(xu2, 180.0f);
  // y runs from 1000 down to 0: the stored window has depth increasing downward.
  EXPECT_EQ(yu1, 1000.0f);
  EXPECT_EQ(yu2, 0.0f);
  // A later drawing of box 1 uses the switches stored before.
  d1bx2d(1);
  const Sides s = annotated();
  EXPECT_FALSE(s.left);
  EXPECT_TRUE(s.right);
}

// Modes 5 and -1 lie outside 0..4; each draws the frame with the sides the first panel stored. For
// example, first 3 then 5 keeps both sides annotated.
TEST_F(LogBox, OtherModesKeepTheStoredSides) {
  struct Case {
    int first, then;
    bool left, right;
  };
  for (const Case c : {Case{1, 5, true, false}, Case{2, -1, false, true},
                       Case{3, 5, true, true}, Case{4, -1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.then));
    slogbox(10, 4, 1, c.first, "first");
    recdev::clear();
    slogbox(9, 3, 1, c.then, "then");
    const Sides s = annotated();
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.right, c.right);
    EXPECT_GE(recdev::count("deline"), 4);
  }
}

// The title is the 44 characters asserted plus "!", 45 in all. The first 30, "AzCmax [180] panel
// with a titl", become axis 3's label and appear drawn, and no drawn text holds the cut-off tail
// "45 chars".
TEST_F(LogBox, LongTitleIsCutToThirtyCharactersAndStaysTheAxisLabel) {
  setbox(1, 0);  // bottom annotated: the x axis with its title
  const std::string title = "AzCmax [180] panel with a title of 45 chars.";
  ASSERT_EQ(title.size(), 44u);
  const std::string t45 = title + "!";
  slogbox(9, 3, 1, 4, t45);
  const std::string cut = t45.substr(0, 30);
  EXPECT_EQ(label(3), cut);
  bool shown = false;
  for (const std::string& t : texts()) {
    EXPECT_EQ(t.find("45 chars"), std::string::npos) << t;
    if (t.find("AzCmax [180] panel with a titl") != std::string::npos) shown = true;
  }
  EXPECT_TRUE(shown);
  // The next panel on another axis leaves axis 3 its title; nothing restores it.
  slogbox(10, 4, 1, 4, "C1");
  EXPECT_EQ(label(3), cut);
  EXPECT_EQ(label(4), padded("C1"));
  // The other settings of the axis are kept.
  EXPECT_EQ(axisblk7a.wau2[3], 180.0f);
  EXPECT_EQ(axisblk7a.waud[3], 30.0f);
  EXPECT_EQ(axisblk7a.nasubint[3], 3);
  EXPECT_EQ(axisblk7a.iuswdtyp[3], 1);
}

// Traced: x 0 to 180 maps to 2.5 to 5.5 cm, and depth 0 maps to the top (17.5 cm) and depth 1000
// to the bottom (2.5 cm). The depth labels, anchored left of the box, must sit within half a
// centimetre of those edges.
TEST_F(LogBox, DepthGrowsDownwardAndThePageBoxIsKept) {
  slogbox(9, 3, 1, 1, "AzCmax");
  const float xu[2] = {0.0f, 180.0f}, yu[2] = {0.0f, 1000.0f};
  float xc[2], yc[2];
  us2cm(xc, yc, xu, yu, 2);
  EXPECT_NEAR(xc[0], kLeft, 1e-4);
  EXPECT_NEAR(xc[1], kRight, 1e-4);
  EXPECT_NEAR(yc[0], kTop, 1e-4);
  EXPECT_NEAR(yc[1], kBottom, 1e-4);
  // The depth labels: 0 at the upper edge, 1000 at the lower edge.
  float y0 = -1.0f, y1000 = -1.0f;
  for (const auto& c : recdev::calls()) {
    if (c.op != "detext2" || c.x[0] >= kLeft) continue;
    if (c.text == "0") y0 = c.y[0];
    if (c.text == "1000") y1000 = c.y[0];
  }
  EXPECT_NEAR(y0, kTop, 0.5f);
  EXPECT_NEAR(y1000, kBottom, 0.5f);
  // A changed depth window rescales the panel but keeps its place on the page.
  float a1 = 0, a2 = 0, w1 = 200, w2 = 300, wd = 50, sz = 0.5f;
  std::string lab(axlablen, ' ');
  int nd = 0, ns = 5, nl = 2;
  // Sets axis 1's window to 200..300. Mode 0 then applies it without moving the box, so depth 200
  // is at 17.5 cm and 300 at 2.5 cm, and x 90 (half of 180) lands at 4.0 cm, the middle of
  // 2.5..5.5.
  s1axis1(a1, a2, w1, w2, wd, sz, lab, nd, ns, nl, 1, 1);
  slogbox(9, 3, 1, 0, "AzCmax");
  const float yd[2] = {200.0f, 300.0f}, xd[2] = {90.0f, 90.0f};
  us2cm(xc, yc, xd, yd, 2);
  EXPECT_NEAR(yc[0], kTop, 1e-4);
  EXPECT_NEAR(yc[1], kBottom, 1e-4);
  EXPECT_NEAR(xc[0], 4.0f, 1e-4);
}

// ------------------------------------------------------------------ extractxy

TEST(Extractxy, KeepsThePointsOfOneCodeInOrder) {
  const float x[5] = {1, 2, 3, 4, 5};
  const float y[5] = {10, 20, 30, 40, 50};
  const int code[5] = {7, 3, 7, 7, 3};
  struct Case {
    int key;
    int n;
    std::vector<float> xs, ys;
  };
  // Key 7 matches indices 0, 2 and 3. With n 4 the fifth point (code 3) is not a candidate, so key
  // 3 yields only x 2.
  const Case cases[] = {
      {7, 5, {1, 3, 4}, {10, 30, 40}},
      {3, 5, {2, 5}, {20, 50}},
      {3, 4, {2}, {20}},  // only the first n points are candidates
  };
  for (const Case& c : cases) {
    // The -1 fill shows any write past nout, and nout starts at -9 to show it is always set.
    float xo[6] = {-1, -1, -1, -1, -1, -1}, yo[6] = {-1, -1, -1, -1, -1, -1};
    int nout = -9;
    extractxy(xo, yo, nout, x, y, code, c.n, c.key);
    ASSERT_EQ(nout, static_cast<int>(c.xs.size())) << c.key;
    for (int j = 0; j < nout; ++j) {
      EXPECT_EQ(xo[j], c.xs[static_cast<std::size_t>(j)]);
      EXPECT_EQ(yo[j], c.ys[static_cast<std::size_t>(j)]);
    }
    for (int j = nout; j < 6; ++j) {
      EXPECT_EQ(xo[j], -1.0f);  // untouched beyond nout
      EXPECT_EQ(yo[j], -1.0f);
    }
  }
}

TEST(Extractxy, NoMatchAndEmptyCountsLeaveTheOutputsUntouched) {
  const float x[3] = {1, 2, 3}, y[3] = {4, 5, 6};
  const int code[3] = {1, 1, 1};
  // Key 2 matches nothing; counts 0 and -1 give no candidates. Each case sets nout to 0 and writes
  // no output.
  for (const auto& [key, n] : {std::pair{2, 3}, std::pair{1, 0}, std::pair{1, -1}}) {
    float xo[3] = {9, 9, 9}, yo[3] = {8, 8, 8};
    int nout = 77;
    extractxy(xo, yo, nout, x, y, code, n, key);
    EXPECT_EQ(nout, 0);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(xo[j], 9.0f);
      EXPECT_EQ(yo[j], 8.0f);
    }
  }
}

TEST(Extractxy, AllMatchCopiesEveryPair) {
  const float x[4] = {1, 2, 3, 4}, y[4] = {5, 6, 7, 8};
  const int code[4] = {2, 2, 2, 2};
  float xo[4] = {}, yo[4] = {};
  int nout = 0;
  extractxy(xo, yo, nout, x, y, code, 4, 2);
  EXPECT_EQ(nout, 4);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(xo[j], x[j]);
    EXPECT_EQ(yo[j], y[j]);
  }
}

// The matches at indices 1, 3 and 4 move to the front, giving x 2, 4, 5. Indices 3 to 5 keep their
// old values 4, 5, 6, because no write index ever passes the read index.
TEST(Extractxy, WorksInPlace) {
  float x[6] = {1, 2, 3, 4, 5, 6}, y[6] = {11, 12, 13, 14, 15, 16};
  const int code[6] = {0, 1, 0, 1, 1, 0};
  int nout = 0;
  extractxy(x, y, nout, x, y, code, 6, 1);
  ASSERT_EQ(nout, 3);
  const float wx[6] = {2, 4, 5, 4, 5, 6}, wy[6] = {12, 14, 15, 14, 15, 16};
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(x[j], wx[j]) << j;
    EXPECT_EQ(y[j], wy[j]) << j;
  }
}
