// The page of all seven categories in subplot 37 (commands 361 and 362): legend row,
// each category in its own symbol, colour and size, and the attributes put back.
#include <cmath>
#include <string>
#include <vector>

#include "caliper/caliper.h"
#include "logpage_test_fixture.h"
#include "plot/attributes.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using torvanik::calipertest::LogPageTest;

namespace {

// One symbol as drawn: its category (0..6 in the order R G WO AK AR ASE ADE; -1 when
// the shape is none of them), centre and size in cm, line colour.
struct Drawn {
  int cat;
  float x, y, size;
  int color;
};

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Category of a stroke of a mark symbol from its direction: R strokes are diagonal, G
// strokes upright (horizontal or vertical), WO strokes at 30 degrees or vertical.
int strokecat(float dx, float dy) {
  const float a = std::fabs(std::atan2(dy, dx) * 57.29578f);
  const float b = a > 90.0f ? 180.0f - a : a;  // 0..90
  if (std::fabs(b - 45.0f) < 1.0f) return 0;
  if (b < 1.0f) return 1;
  if (std::fabs(b - 30.0f) < 1.0f) return 2;
  return -2;  // vertical: G or WO, decided by the other strokes
}

// The symbols of the log, in order: strokes sharing their midpoint are one symbol;
// closed figures are told by their point count.
std::vector<Drawn> symbols_of(const std::vector<recdev::Call>& calls) {
  std::vector<Drawn> v;
  bool open_mark = false;
  for (const recdev::Call& c : calls) {
    if (c.op != "deline") {
      open_mark = false;
      continue;
    }
    if (c.x.size() == 2) {
      const float mx = 0.5f * (c.x[0] + c.x[1]), my = 0.5f * (c.y[0] + c.y[1]);
      const float len = std::hypot(c.x[1] - c.x[0], c.y[1] - c.y[0]);
      const int k = strokecat(c.x[1] - c.x[0], c.y[1] - c.y[0]);
      if (open_mark && near(v.back().x, mx) && near(v.back().y, my) &&
          v.back().color == c.linecolor) {
        if (v.back().cat == -2) v.back().cat = k;
        v.back().size = std::fmax(v.back().size, len);
        continue;
      }
      v.push_back({k, mx, my, len, c.linecolor});
      open_mark = true;
      continue;
    }
    open_mark = false;
    float x = 0, y = 0;
    figure_centre(c, x, y);
    float r = 0;
    for (std::size_t j = 0; j < c.x.size(); ++j)
      r = std::fmax(r, std::hypot(c.x[j] - x, c.y[j] - y));
    int cat = -1;
    switch (c.x.size()) {
      case 4: cat = 3; break;   // triangle
      case 6: cat = 4; break;   // pentagon
      case 20: cat = 5; break;  // circle
      case 5: cat = 6; break;   // square
    }
    v.push_back({cat, x, y, 2 * r, c.linecolor});
  }
  return v;
}

const char* const kCodes[7] = {"R", "G", "WO", "AK", "AR", "ASE", "ADE"};
const int kColours[7] = {9, 9, 9, 13, 3, 4, 16};
const int kPoints[7] = {3, 2, 6, 5, 2, 2, 3};

void paint7(int cmd, int i1, int i2, int n) {
  log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, i1, i2, n, cmd);
}

}  // namespace

TEST_F(LogPageTest, LegendAndCategoriesOnTheAllInOnePage) {
  for (int cmd : {361, 362}) {
    SCOPED_TRACE(cmd);
    SetUp();
    int icol0 = 0, isym0 = 0, ijust0 = 0;
    slinecolor(icol0, 3);
    ssymboltype(isym0, 3);
    stextalign(ijust0, 3);
    paint7(cmd, win.i1, win.i2, win.n);
    const auto drawn = symbols_of(recdev::calls());
    ASSERT_GE(drawn.size(), 7u);
    // Legend symbols first, centred at (2.5 + k 15/7, 1.0) cm, in category order.
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(kCodes[k]);
      EXPECT_EQ(drawn[k].cat, k);
      EXPECT_EQ(drawn[k].color, kColours[k]);
      EXPECT_NEAR(drawn[k].x, 2.5f + static_cast<float>(k) * 15.0f / 7.0f, 1e-4);
      EXPECT_NEAR(drawn[k].y, 1.0f, 1e-4);
    }
    // The short codes at x + 0.5 with alignment 5 (left end, halfway up).
    std::vector<PanelText> texts;
    for (const auto& c : recdev::calls())
      if (c.op == "detext2") texts.push_back({rtrim(c.text), c.x[0], c.y[0], c.just});
    ASSERT_EQ(texts.size(), 7u);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(texts[k].text, kCodes[k]);
      EXPECT_NEAR(texts[k].x, drawn[k].x + 0.5f, 1e-4);
      EXPECT_NEAR(texts[k].y, 1.0f, 1e-4);
      EXPECT_EQ(texts[k].just, 5);
    }
    // Every category in its own shape and colour, points + 1 symbols (the legend's),
    // 0.3 cm for the first five and 0.6 cm for ASE and ADE.
    int count[7] = {};
    for (const Drawn& d : drawn) {
      ASSERT_GE(d.cat, 0) << d.x << " " << d.y;
      ++count[d.cat];
      EXPECT_EQ(d.color, kColours[d.cat]) << kCodes[d.cat];
      EXPECT_NEAR(d.size, d.cat < 5 ? 0.3f : 0.6f, 1e-3) << kCodes[d.cat];
    }
    for (int k = 0; k < 7; ++k) EXPECT_EQ(count[k], kPoints[k] + 1) << kCodes[k];
    // Seven report blocks.
    EXPECT_NE(text().find(" ADE\n Double elongation & Cmax >< Top Hole"), std::string::npos);
    // Attributes back; subplot 37 current.
    int icol = 0, isym = 0, ijust = 0;
    float size = 0;
    slinecolor(icol, 3);
    ssymboltype(isym, 3);
    stextalign(ijust, 3);
    ssymbolsize(size, 3);
    EXPECT_EQ(icol, icol0);
    EXPECT_EQ(isym, isym0);
    EXPECT_EQ(ijust, ijust0);
    EXPECT_FLOAT_EQ(size, 0.2f);
    EXPECT_EQ(plt1blk.isub, 37);
  }
}

TEST_F(LogPageTest, ColoursThePlotLacksAreReplacedOnceAtTheLegend) {
  plt2blk.ncolor = 9;  // a plot of 10 colours: 0..9
  paint7(361, win.i1, win.i2, win.n);
  const std::string t = text();
  const std::string warn = "trying to set color nb =";
  const auto first = t.find(warn);
  ASSERT_NE(first, std::string::npos);
  const auto second = t.find(warn, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(t.find(warn, second + 1), std::string::npos) << t;
  EXPECT_NE(t.find(warn + "     13"), std::string::npos);
  EXPECT_NE(t.find(warn + "     16"), std::string::npos);
  // Both warnings come before the first report block (at the legend step).
  EXPECT_LT(second, t.find("Number of   tested data"));
  // AK (13) takes 13 mod 10 = 3 and ADE (16) takes 6, for the legend and the points.
  int ak = 0, ade = 0;
  for (const Drawn& d : symbols_of(recdev::calls())) {
    if (d.cat == 3) {
      EXPECT_EQ(d.color, 3);
      ++ak;
    }
    if (d.cat == 6) {
      EXPECT_EQ(d.color, 6);
      ++ade;
    }
  }
  EXPECT_EQ(ak, 6);
  EXPECT_EQ(ade, 4);
}

TEST_F(LogPageTest, AllInOnePageOfAShortWindowStillShowsTheWholeLegend) {
  paint7(361, 2, 4, 3);  // rows j 1 to 3: R, AK, AR
  const auto drawn = symbols_of(recdev::calls());
  ASSERT_EQ(drawn.size(), 10u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(drawn[k].cat, k);
  EXPECT_EQ(recdev::count("detext2"), 7);
  EXPECT_EQ(drawn[7].cat, 0);
  EXPECT_EQ(drawn[8].cat, 3);
  EXPECT_EQ(drawn[9].cat, 4);
}
