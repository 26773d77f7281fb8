// Drawing one annotated axis: the axis line, ticks and sub-ticks, the tick labels
// with their angle and justification, the title and its distance, and the warnings.
#include <cmath>
#include <string>
#include <vector>

#include "axes_fixture.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"

using namespace torvanik;
using torvanik::axestest::AxesTest;
using Texts = std::vector<std::string>;

namespace {

struct Seg {
  float x1, y1, x2, y2;
  float len() const { return std::hypot(x2 - x1, y2 - y1); }
};

struct Txt {
  std::string text;
  float x, y, size, angle;
  int just;
};

class AxisDraw : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    recdev::set_scale(1);  // device units are centimetres
    std::string name = "axes.ps";
    plinit(name, 5);
    recdev::clear();
    out.str("");
  }
  static std::vector<Seg> segments() {
    std::vector<Seg> v;
    for (const auto& c : recdev::calls()) {
      if (c.op != "deline") continue;
      EXPECT_EQ(c.n, 2);
      v.push_back({c.x[0], c.y[0], c.x[1], c.y[1]});
    }
    return v;
  }
  // Segments of about the given length.
  static std::vector<Seg> oflength(float len) {
    std::vector<Seg> v;
    for (const Seg& s : segments())
      if (std::fabs(s.len() - len) < 1e-4f) v.push_back(s);
    return v;
  }
  static std::vector<Txt> texts() {
    std::vector<Txt> v;
    for (const auto& c : recdev::calls())
      if (c.op == "detext2") v.push_back({c.text, c.x[0], c.y[0], c.textsize, c.textangle, c.just});
    return v;
  }
  // All texts but the last (the title).
  static Texts labels() {
    Texts v;
    const auto t = texts();
    for (std::size_t i = 0; i + 1 < t.size(); ++i) v.push_back(t[i].text);
    return v;
  }
};

// A horizontal axis from (2, 3) to (12, 3), ticks downward, labels along the axis,
// annotation size 0.5 cm: ticks 0.2 cm, sub-ticks 0.1 cm.
void horizontal(float w1, float w2, float wd, int nsub, int nlab, int ndig) {
  cmaxis11(2, 3, 12, 3, -90, nsub, nlab, w1, w2, wd, ndig, 0.5f, 2, "  Depth (m) ");
}

}  // namespace

TEST_F(AxisDraw, TicksSubTicksAndLabels) {
  struct Case {
    float w1, w2, wd;
    int nsub, nlab, ndig;
    int ticks, subticks;
    Texts labels;
    const char* warning;  // "" for none
  } cases[] = {
      {0, 10, 5, 5, 1, 0, 3, 8, {"0", "5", "10"}, ""},
      {0, 10, 3, 5, 1, 0, 4, 13, {"0", "3", "6", "9"}, ""},
      {0, 10, 2, 5, 2, 0, 6, 20, {"0", "4", "8"}, ""},
      {0, 10, 2, 5, 3, 0, 6, 20, {"0", "6"}, ""},
      {0, 2.99995f, 1, 5, 1, 0, 4, 12, {"0", "1", "2", "3"}, ""},
      {10, 0, 5, 5, 1, 0, 3, 8, {"10", "5", "0"}, " => RESET increment =    -5.000\n"},
      {0, 10, -5, 5, 1, 0, 3, 8, {"0", "5", "10"}, " => RESET increment =     5.000\n"},
      {2, 7, 0, 5, 1, 0, 2, 4, {"2", "7"}, " => RESET increment =     5.000\n"},
      {2.7f, 12.7f, 5, 5, 1, 0, 3, 8, {"2", "7", "12"}, ""},
      {-2.7f, 7.3f, 5, 2, 1, 0, 3, 2, {"-2", "2", "7"}, ""},
      {-5, 5, 5, 5, 1, 1, 3, 8, {"-5.0", "0.0", "5.0"}, ""},
      {0, 1, 0.25f, 1, 1, 2, 5, 0, {"0.00", "0.25", "0.50", "0.75", "1.00"}, ""},
      // a negative number of digits writes integer labels
      {-5, 5, 5, 5, 1, -1, 3, 8, {"-5", "0", "5"}, ""},
      {0, 10, 5, 0, 1, 0, 3, 0, {"0", "5", "10"}, ""},
      {0, 10, 4, 4, 1, 0, 3, 8, {"0", "4", "8"}, ""},  // 2 leftover sub-ticks after 8
      // fewer than one tick interval per label counts as one
      {0, 10, 5, 5, 0, 0, 3, 8, {"0", "5", "10"}, ""},
      {0, 10, 5, 5, -2, 0, 3, 8, {"0", "5", "10"}, ""},
      // equal bounds: no ticks, no labels
      {3, 3, 1, 5, 1, 0, 0, 0, {}, " => SKIPPING TICS\n"},
      {3, 3, 0, 5, 1, 0, 0, 0, {}, " => RESET increment =     0.000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w1 << " to " << c.w2 << " by " << c.wd << ", " << c.nsub
                                    << " sub, " << c.nlab << " per label, " << c.ndig << " dig");
    recdev::clear();
    out.str("");
    horizontal(c.w1, c.w2, c.wd, c.nsub, c.nlab, c.ndig);
    const auto segs = segments();
    ASSERT_FALSE(segs.empty());
    // the axis line comes first
    EXPECT_EQ(segs[0].x1, 2.0f);
    EXPECT_EQ(segs[0].x2, 12.0f);
    EXPECT_EQ(segs[0].y1, 3.0f);
    EXPECT_EQ(oflength(0.2f).size(), static_cast<std::size_t>(c.ticks));
    EXPECT_EQ(oflength(0.1f).size(), static_cast<std::size_t>(c.subticks));
    EXPECT_EQ(segs.size(), static_cast<std::size_t>(1 + c.ticks + c.subticks));
    EXPECT_EQ(labels(), c.labels);
    EXPECT_EQ(texts().back().text, "Depth (m)");  // the title in every case
    if (std::string(c.warning).empty()) {
      EXPECT_EQ(text(), "");
    } else {
      EXPECT_TRUE(says(c.warning)) << text();
    }
    for (const Seg& s : segs) {
      EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y2));
      EXPECT_LE(s.y2, 3.0f);  // every tick points to the outward side (down)
    }
  }
}

TEST_F(AxisDraw, WarningTexts) {
  horizontal(10, 0, 5, 5, 1, 0);
  EXPECT_TRUE(says(" Inconsistent annotation increment:\n"
                   " initial value      =    10.000\n"
                   " final   value      =     0.000\n"
                   " increment          =     5.000\n"
                   " => RESET increment =    -5.000\n"));
  EXPECT_TRUE(says("cmaxis11"));
  out.str("");
  horizontal(3, 3, 1, 5, 1, 0);
  EXPECT_TRUE(says(" Identical annotation bounds:\n"
                   " initial value      =     3.000\n"
                   " final   value      =     3.000\n"
                   " increment          =     1.000\n"
                   " => SKIPPING TICS\n"));
  EXPECT_FALSE(says("NO TICKMARKS"));
}

// Where ticks, sub-ticks, labels and title go on a left-to-right axis.
TEST_F(AxisDraw, PlacesAlongTheAxis) {
  horizontal(0, 10, 3, 5, 1, 0);
  const auto ticks = oflength(0.2f);
  ASSERT_EQ(ticks.size(), 4u);
  const float step = 10.0f / (10.0f / 3.0f);
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(ticks[j].x1, 2.0f + static_cast<float>(j) * step, 1e-5f);
    EXPECT_NEAR(ticks[j].x2, ticks[j].x1, 1e-5f);
    EXPECT_FLOAT_EQ(ticks[j].y1, 3.0f);
    EXPECT_FLOAT_EQ(ticks[j].y2, 2.8f);
  }
  const auto subs = oflength(0.1f);
  ASSERT_EQ(subs.size(), 13u);
  EXPECT_NEAR(subs[0].x1, 2.0f + step / 5.0f, 1e-5f);
  EXPECT_NEAR(subs.back().x1, 2.0f + 3.0f * step + step / 5.0f, 1e-5f);  // the leftover one
  const auto t = texts();
  ASSERT_EQ(t.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(t[i].x, 2.0f + static_cast<float>(i) * step, 1e-5f);
    EXPECT_FLOAT_EQ(t[i].y, 2.7f);  // 1.5 tick lengths away
    EXPECT_FLOAT_EQ(t[i].size, 0.4f);
    EXPECT_EQ(t[i].angle, 0.0f);
    EXPECT_EQ(t[i].just, -10);
  }
  // title: mid-axis, 2 tick lengths plus the label height away, full annotation size
  EXPECT_FLOAT_EQ(t[4].x, 7.0f);
  EXPECT_FLOAT_EQ(t[4].y, 2.2f);
  EXPECT_FLOAT_EQ(t[4].size, 0.5f);
  EXPECT_EQ(t[4].just, -10);
}

// Labels read left to right or bottom to top and sit on the outward side, whatever
// the axis direction: (axis, outward angle, label direction) -> angles and codes.
TEST_F(AxisDraw, LabelAngleAndJustification) {
  struct Case {
    float x1, y1, x2, y2, angle;
    int labdir;
    float lang;
    int ljust;
    float tang;
    int tjust;
    float tickdx, tickdy;  // direction of the ticks
  } cases[] = {
      {2, 3, 12, 3, -90, 2, 0, -10, 0, -10, 0, -1},    // bottom side
      {2, 13, 12, 13, 90, 2, 0, -2, 0, -2, 0, 1},      // top side
      {12, 3, 2, 3, 90, 2, 0, -10, 0, -10, 0, -1},     // drawn right to left, ticks down
      {12, 3, 2, 3, -90, 2, 0, -2, 0, -2, 0, 1},
      {2, 3, 2, 13, 90, 1, 0, -7, 90, -2, -1, 0},      // left side, labels across
      {12, 3, 12, 13, -90, 1, 0, -5, 90, -10, 1, 0},   // right side
      {2, 13, 2, 3, -90, 1, 0, -7, 90, -2, -1, 0},     // drawn downward
      {2, 3, 2, 13, 270, 1, 0, -5, 90, -10, 1, 0},     // 270 folds to -90
      {2, 3, 2, 13, 90, 2, 90, -2, 90, -2, -1, 0},     // left side, labels along
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2
                                    << " angle " << c.angle << " dir " << c.labdir);
    recdev::clear();
    cmaxis11(c.x1, c.y1, c.x2, c.y2, c.angle, 5, 1, 0, 10, 5, 0, 0.5f, c.labdir, "T");
    const auto t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[0].angle, c.lang, 1e-4f);
    EXPECT_EQ(t[0].just, c.ljust);
    EXPECT_NEAR(t[3].angle, c.tang, 1e-4f);
    EXPECT_EQ(t[3].just, c.tjust);
    const auto ticks = oflength(0.2f);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR((ticks[0].x2 - ticks[0].x1) / 0.2f, c.tickdx, 1e-4f);
    EXPECT_NEAR((ticks[0].y2 - ticks[0].y1) / 0.2f, c.tickdy, 1e-4f);
    // the first label belongs to the start point, the labels read 0, 5, 10
    EXPECT_EQ(t[0].text, "0");
    EXPECT_EQ(t[2].text, "10");
    EXPECT_NEAR(t[0].x, c.x1 + 0.3f * c.tickdx, 1e-4f);
    EXPECT_NEAR(t[0].y, c.y1 + 0.3f * c.tickdy, 1e-4f);
  }
}

// Title distance of axes labelled across: 2 tick lengths plus the label width estimate.
TEST_F(AxisDraw, TitleDistanceAcross) {
  struct Case {
    float w1, w2, wd;
    int ndig;
    float chars;
  } cases[] = {
      {-5, 5, 5, 1, 2.0f},         // "5.0": 3 - 0.5, and 0.5 less for the minus sign
      {0, 10, 5, 0, 2.0f},         // "10"
      {0, 1000, 500, 0, 4.0f},     // "1000"
      {-1000, 0, 500, 0, 3.5f},    // a negative bound takes 0.5 off
      {0, 12.5f, 2.5f, 2, 4.5f},   // "12.50"
      {-0.5f, 0.5f, 0.5f, 1, 2.0f},
      {3, 3, 1, 0, 1.0f},          // also when the ticks are skipped
      {3, 3, 0, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w1 << " " << c.w2 << " dig " << c.ndig);
    recdev::clear();
    cmaxis11(2, 3, 2, 13, 90, 5, 1, c.w1, c.w2, c.wd, c.ndig, 0.5f, 1, "Title");
    const Txt title = texts().back();
    EXPECT_EQ(title.text, "Title");
    EXPECT_FLOAT_EQ(title.y, 8.0f);
    EXPECT_NEAR(title.x, 2.0f - (0.4f + 0.6f * 0.4f * c.chars), 1e-5f);
  }
  // labels along: 2 tick lengths plus the label height, whatever the labels
  recdev::clear();
  cmaxis11(2, 3, 12, 3, -90, 5, 1, -1000, 1000, 500, 3, 0.5f, 2, "Title");
  EXPECT_FLOAT_EQ(texts().back().y, 2.2f);
  recdev::clear();
  cmaxis11(2, 3, 12, 3, -90, 5, 1, 3, 3, 1, 3, 0.5f, 2, "Title");
  EXPECT_FLOAT_EQ(texts().back().y, 2.2f);
}

TEST_F(AxisDraw, TextAttributesRestored) {
  float h = 0.7f, a = 30.0f;
  int j = 3;
  stextsize(h, 1);
  stextangle(a, 1);
  stextalign(j, 1);
  for (float wd : {5.0f, 0.0f}) {
    cmaxis11(2, 3, 12, 3, -90, 5, 1, 0, wd == 0.0f ? 0.0f : 10.0f, wd, 1, 0.5f, 2, "T");
    EXPECT_EQ(plt2blk.textsize, 0.7f);
    EXPECT_EQ(plt2blk.textangle, 30.0f);
    EXPECT_EQ(plt2blk.just, 3);
  }
}

TEST_F(AxisDraw, BlankTitle) {
  cmaxis11(2, 3, 12, 3, -90, 5, 1, 0, 10, 5, 0, 0.5f, 2, "      ");
  EXPECT_EQ(texts().back().text, " ");
}

TEST_F(AxisDraw, TickRoutineRefusesNoTicks) {
  const float o[2] = {0, 0}, s[2] = {1, 0}, v[2] = {0, 1};
  for (int n : {0, -3}) {
    out.str("");
    recdev::clear();
    cmtic2(o, s, v, 0.5f, n, 5, 0);
    EXPECT_EQ(recdev::count("deline"), 0);
    EXPECT_TRUE(says(" ntics = " + fmt_i(n, 6) + " < 1 ==> NO TICKMARKS\n"));
    EXPECT_TRUE(says("cmtic2"));
  }
  out.str("");
  recdev::clear();
  cmtic2(o, s, v, 0.5f, 2, 4, 3);
  EXPECT_EQ(recdev::count("deline"), 2 + 3 + 3);
  EXPECT_EQ(text(), "");
}

// Above 10000 tick intervals on one axis: a warning, no ticks and no labels; the axis
// line and the title are drawn. 10000 intervals are still drawn.
TEST_F(AxisDraw, TooManyTicsAreSkippedWithAWarning) {
  horizontal(0, 1e15f, 1, 5, 1, 0);
  EXPECT_TRUE(says(" TOO MANY TICS:\n"));
  EXPECT_TRUE(says(" ==> SKIPPING TICS\n"));
  EXPECT_EQ(segments().size(), 1u);  // the axis line alone
  EXPECT_EQ(texts().size(), 1u);     // the title alone
  recdev::clear();
  out.str("");
  horizontal(0, 10001, 1, 1, 1000, 0);
  EXPECT_TRUE(says(" TOO MANY TICS:\n"));
  EXPECT_EQ(segments().size(), 1u);
  recdev::clear();
  out.str("");
  horizontal(0, 10000, 1, 1, 1000, 0);
  EXPECT_FALSE(says("TOO MANY TICS"));
  EXPECT_EQ(segments().size(), 1u + 10001u);  // the axis line and every tick
  EXPECT_EQ(labels().size(), 11u);
}
