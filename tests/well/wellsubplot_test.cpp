// The well subplots on a landscape and a portrait page, and the initialisation of the
// well plot layout: record, subplots and the 15 well axis types.
#include <string>

#include "plot/plt1blk.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "wellplot_fixture.h"

using namespace torvanik;
using torvanik::welltest::WellPlotTest;

namespace {

// Page box of a subplot: x from left to right edge, y from lower to upper edge (cm).
struct Box {
  // k is the subplot number; the four edges are in page centimetres.
  int k;
  float xl, xr, yb, yt;
};

// The page boxes of subplots 2 to 37 (subplot 1 has a point, checked on its own).
const Box kLandscape[] = {
    {2, 2.5f, 27.5f, 2.5f, 17.5f},        {3, 2.5f, 6.6667f, 2.5f, 17.5f},
    {4, 6.6667f, 10.8333f, 2.5f, 17.5f},  {5, 10.8333f, 15.0f, 2.5f, 17.5f},
    {6, 15.0f, 19.1667f, 2.5f, 17.5f},    {7, 19.1667f, 23.3333f, 2.5f, 17.5f},
    {8, 23.3333f, 27.5f, 2.5f, 17.5f},    {9, 2.5f, 5.5f, 2.5f, 17.5f},
    {10, 5.5f, 7.5f, 2.5f, 17.5f},        {11, 7.5f, 9.5f, 2.5f, 17.5f},
    {12, 9.5f, 11.5f, 2.5f, 17.5f},       {13, 11.5f, 13.5f, 2.5f, 17.5f},
    {14, 13.5f, 15.5f, 2.5f, 17.5f},      {15, 15.5f, 17.5f, 2.5f, 17.5f},
    {16, 17.5f, 19.5f, 2.5f, 17.5f},      {17, 19.5f, 21.5f, 2.5f, 17.5f},
    {18, 21.5f, 23.5f, 2.5f, 17.5f},      {19, 23.5f, 25.5f, 2.5f, 17.5f},
    {20, 25.5f, 27.5f, 2.5f, 17.5f},      {21, 5.5f, 8.5f, 2.5f, 17.5f},
    {22, 8.5f, 11.5f, 2.5f, 17.5f},       {23, 20.0f, 26.0f, 11.0f, 17.0f},
    {24, 12.0f, 18.0f, 11.0f, 17.0f},     {25, 4.0f, 10.0f, 11.0f, 17.0f},
    {26, 20.0f, 26.0f, 3.0f, 9.0f},       {27, 12.0f, 18.0f, 3.0f, 9.0f},
    {28, 4.0f, 10.0f, 3.0f, 9.0f},        {29, 2.5f, 6.75f, 2.5f, 17.5f},
    {30, 6.75f, 11.0f, 2.5f, 17.5f},      {31, 11.0f, 15.25f, 2.5f, 17.5f},
    {32, 15.25f, 19.5f, 2.5f, 17.5f},     {33, 19.5f, 21.5f, 2.5f, 17.5f},
    {34, 21.5f, 23.5f, 2.5f, 17.5f},      {35, 23.5f, 25.5f, 2.5f, 17.5f},
    {36, 25.5f, 27.5f, 2.5f, 17.5f},      {37, 15.25f, 23.5f, 2.5f, 17.5f},
};

// Portrait page, 21 by 30 cm: subplot 2 spans 2.5 to 18.5 (21 - 2.5), and 3 to 8 split those 16 cm
// into six columns of 2.6667 cm. The six 6-cm boxes 23 to 28 stand as two columns of three rows,
// where landscape has three columns of two rows.
const Box kPortrait[] = {
    {2, 2.5f, 18.5f, 2.5f, 26.5f},        {3, 2.5f, 5.1667f, 2.5f, 26.5f},
    {4, 5.1667f, 7.8333f, 2.5f, 26.5f},   {5, 7.8333f, 10.5f, 2.5f, 26.5f},
    {6, 10.5f, 13.1667f, 2.5f, 26.5f},    {7, 13.1667f, 15.8333f, 2.5f, 26.5f},
    {8, 15.8333f, 18.5f, 2.5f, 26.5f},    {9, 2.5f, 4.3f, 2.5f, 26.5f},
    {10, 4.3f, 5.5f, 2.5f, 26.5f},        {11, 5.5f, 6.7f, 2.5f, 26.5f},
    {12, 6.7f, 7.9f, 2.5f, 26.5f},        {13, 7.9f, 9.1f, 2.5f, 26.5f},
    {14, 9.1f, 10.3f, 2.5f, 26.5f},       {15, 10.3f, 11.5f, 2.5f, 26.5f},
    {16, 11.5f, 12.7f, 2.5f, 26.5f},      {17, 12.7f, 13.9f, 2.5f, 26.5f},
    {18, 13.9f, 15.1f, 2.5f, 26.5f},      {19, 15.1f, 16.3f, 2.5f, 26.5f},
    {20, 16.3f, 17.5f, 2.5f, 26.5f},      {21, 4.3f, 6.1f, 2.5f, 26.5f},
    {22, 6.1f, 7.9f, 2.5f, 26.5f},        {23, 3.5f, 9.5f, 3.5f, 9.5f},
    {24, 3.5f, 9.5f, 11.5f, 17.5f},       {25, 3.5f, 9.5f, 19.5f, 25.5f},
    {26, 11.5f, 17.5f, 3.5f, 9.5f},       {27, 11.5f, 17.5f, 11.5f, 17.5f},
    {28, 11.5f, 17.5f, 19.5f, 25.5f},     {29, 2.5f, 5.0f, 2.5f, 26.5f},
    {30, 5.0f, 7.5f, 2.5f, 26.5f},        {31, 7.5f, 10.0f, 2.5f, 26.5f},
    {32, 10.0f, 12.5f, 2.5f, 26.5f},      {33, 12.5f, 13.75f, 2.5f, 26.5f},
    {34, 13.75f, 15.0f, 2.5f, 26.5f},     {35, 15.0f, 16.25f, 2.5f, 26.5f},
    {36, 16.25f, 17.5f, 2.5f, 26.5f},     {37, 10.0f, 15.0f, 2.5f, 26.5f},
};

// The page-box transform of subplot k as the plot core returns it.
struct Cm3 {
  // Same order as the sus2cm3 arguments; expect_layout takes xcm0 + xl as the right edge and ycm0
  // + yl as the top edge.
  float xcm0, ycm0, xl, yl, xu1, xu2, yu1, yu2;
  int iso;
};
// ssubplot(k, 1) makes k the current subplot (plt1blk.isub), so callers check isub before reading
// any box.
Cm3 readcm3(int k) {
  Cm3 r{};
  ssubplot(k, 1);
  sus2cm3(r.xcm0, r.ycm0, r.xl, r.yl, r.xu1, r.xu2, r.yu1, r.yu2, r.iso, 3);
  return r;
}

struct Cm2 {
  float xcm0, ycm0, xu0, yu0, m11, m12, m21, m22;
};
// Reads subplot k's centre point, user origin and the four coefficients m11 to m22 through sus2cm2
// in mode 3; it also leaves k current.
Cm2 readcm2(int k) {
  Cm2 r{};
  ssubplot(k, 1);
  sus2cm2(r.xcm0, r.ycm0, r.xu0, r.yu0, r.m11, r.m12, r.m21, r.m22, 3);
  return r;
}

// Every subplot 1 to 37 against the table of its orientation.
void expect_layout(bool landscape) {
  // Landscape is 30 by 21 cm and portrait 21 by 30 cm.
  const float w = landscape ? 30.0f : 21.0f;
  const float h = landscape ? 21.0f : 30.0f;
  // Subplot 1 sits centred across the page and 3.5 cm below the top: (15, 17.5) in landscape,
  // (10.5, 26.5) in portrait. Its diagonal is 0.8 and it has no cross terms.
  const Cm2 p = readcm2(1);
  EXPECT_FLOAT_EQ(p.xcm0, w / 2.0f);
  EXPECT_FLOAT_EQ(p.ycm0, h - 3.5f);
  EXPECT_EQ(p.xu0, 0.0f);
  EXPECT_EQ(p.yu0, 0.0f);
  EXPECT_FLOAT_EQ(p.m11, 0.8f);
  EXPECT_FLOAT_EQ(p.m22, 0.8f);
  EXPECT_EQ(p.m12, 0.0f);
  EXPECT_EQ(p.m21, 0.0f);
  for (const Box& b : landscape ? kLandscape : kPortrait) {
    SCOPED_TRACE("subplot " + std::to_string(b.k) + (landscape ? " landscape" : " portrait"));
    const Cm3 r = readcm3(b.k);
    // The tables round thirds to four decimals (6.6667), hence the 1e-4 tolerance.
    EXPECT_NEAR(r.xcm0, b.xl, 1e-4);
    EXPECT_NEAR(r.xcm0 + r.xl, b.xr, 1e-4);
    EXPECT_NEAR(r.ycm0, b.yb, 1e-4);
    EXPECT_NEAR(r.ycm0 + r.yl, b.yt, 1e-4);
    EXPECT_EQ(r.iso, 0);
    // Boxes 23 to 28 map user 0..1 on both axes. Every other box maps x 0..50, and y from 1000 at
    // the bottom to 0 at the top.
    const bool stats = b.k >= 23 && b.k <= 28;
    EXPECT_EQ(r.xu1, 0.0f);
    EXPECT_EQ(r.xu2, stats ? 1.0f : 50.0f);
    EXPECT_EQ(r.yu1, stats ? 0.0f : 1000.0f);
    EXPECT_EQ(r.yu2, stats ? 1.0f : 0.0f);
  }
}

// Marks subplots 38 to 40 with page boxes of their own.
void mark_spare_subplots() {
  // Subplots 38 to 40 get their own values, with xcm0 equal to k, so a layout that writes past 37
  // would be caught.
  for (int k = 38; k <= 40; ++k) {
    ssubplot(k, 1);
    float a = static_cast<float>(k), b = 1.0f, c = 2.0f, d = 3.0f;
    float e = -1.0f, f = 1.0f, g = -2.0f, hh = 2.0f;
    int iso = 0;
    sus2cm3(a, b, c, d, e, f, g, hh, iso, 1);
  }
}
// Checks three of the values written by mark_spare_subplots.
void expect_spare_subplots_kept() {
  for (int k = 38; k <= 40; ++k) {
    const Cm3 r = readcm3(k);
    EXPECT_EQ(r.xcm0, static_cast<float>(k));
    EXPECT_EQ(r.xl, 2.0f);
    EXPECT_EQ(r.yu2, 2.0f);
  }
}

}  // namespace

TEST_F(WellPlotTest, LandscapeAndPortraitSubplotsFollowTheLayoutTable) {
  for (const bool land : {true, false}) {
    // SetUp runs again for each orientation, so the portrait pass starts from the fixture state,
    // not from the landscape layout.
    SetUp();
    mark_spare_subplots();
    wellplot.landscape = land;
    swellsubplot();
    // isub is checked before expect_layout, because reading boxes selects other subplots.
    EXPECT_EQ(plt1blk.isub, 28);
    expect_layout(land);
    expect_spare_subplots_kept();
    EXPECT_EQ(out.str(), "");  // silent
  }
}

TEST_F(WellPlotTest, NarrowLayoutsEndAtTheRightMarginOnlyInLandscape) {
  swellsubplot();
  // In landscape the narrow columns end at 27.5 (30 - 2.5). In portrait they end at 17.5, one cm
  // short of subplot 2's right edge at 18.5.
  EXPECT_FLOAT_EQ(readcm3(20).xcm0 + readcm3(20).xl, 27.5f);
  EXPECT_FLOAT_EQ(readcm3(36).xcm0 + readcm3(36).xl, 27.5f);
  wellplot.landscape = false;
  swellsubplot();
  EXPECT_FLOAT_EQ(readcm3(20).xcm0 + readcm3(20).xl, 17.5f);
  EXPECT_FLOAT_EQ(readcm3(36).xcm0 + readcm3(36).xl, 17.5f);
  EXPECT_FLOAT_EQ(readcm3(2).xcm0 + readcm3(2).xl, 18.5f);
}

TEST_F(WellPlotTest, SecondCallGivesTheSameAndRestoresAnEditedSubplot) {
  swellsubplot();
  // Plain copy of the whole block after the first layout, the reference for the second call.
  const Plt1blk first = plt1blk;
  // Edit two subplots as the scaling dialogue would, then lay out again.
  int k = 1;
  ssubplot(k, 1);
  {
    float a = 1, b = 1, c = 5, d = 5, e = 2, f = 0.5f, g = -1, hh = 3;
    // Mode 1 writes the given values into current subplot 1, as the scaling dialogue would.
    sus2cm2(a, b, c, d, e, f, g, hh, 1);
  }
  k = 9;
  ssubplot(k, 1);
  {
    float a = 1, b = 1, c = 5, d = 5, e = -3, f = 3, g = -3, hh = 3;
    int iso = 1;
    sus2cm3(a, b, c, d, e, f, g, hh, iso, 1);
  }
  // Subplot 5 is left current, so the final isub check shows that the layout itself makes 28
  // current again.
  k = 5;
  ssubplot(k, 1);
  swellsubplot();
  // Covers all 40 subplots, spare ones included; each transform term must match the first layout
  // exactly.
  for (int s = 1; s <= 40; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(plt1blk.usmintocm(1, s), first.usmintocm(1, s));
    EXPECT_EQ(plt1blk.usmintocm(2, s), first.usmintocm(2, s));
    EXPECT_EQ(plt1blk.cmaxlength(1, s), first.cmaxlength(1, s));
    EXPECT_EQ(plt1blk.cmaxlength(2, s), first.cmaxlength(2, s));
    EXPECT_EQ(plt1blk.isoxy[s], first.isoxy[s]);
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) {
        EXPECT_EQ(plt1blk.usextr[s](i, j), first.usextr[s](i, j));
        EXPECT_EQ(plt1blk.ustocm[s](i, j), first.ustocm[s](i, j));
      }
    EXPECT_EQ(plt1blk.us0tocm(1, s), first.us0tocm(1, s));
    EXPECT_EQ(plt1blk.us0tocm(2, s), first.us0tocm(2, s));
  }
  EXPECT_EQ(plt1blk.isub, 28);
}

TEST_F(WellPlotTest, LogBoxPutsDepthZeroAtTheTopAndUserXMiddleAtTheCentre) {
  for (const bool land : {true, false}) {
    wellplot.landscape = land;
    swellsubplot();
    const float top = land ? 17.5f : 26.5f;
    for (int k : {2, 9, 37}) {
      SCOPED_TRACE(k);
      ssubplot(k, 1);
      // User x 25 is the middle of 0..50. User y 0 and 1000 are the ends of the depth range,
      // expected at the box's top and bottom edges.
      const float xu[3] = {0.0f, 25.0f, 50.0f}, yu[3] = {0.0f, 500.0f, 1000.0f};
      float xc[3], yc[3];
      us2cm(xc, yc, xu, yu, 3);
      const Cm3 r = readcm3(k);
      EXPECT_NEAR(yc[0], top, 1e-4);
      EXPECT_NEAR(yc[2], 2.5f, 1e-4);
      // Subplot 9 in landscape spans 2.5 to 5.5 cm, so user x 25 should land at 4.0.
      EXPECT_NEAR(xc[1], r.xcm0 + r.xl / 2.0f, 1e-4);
    }
  }
}

// ------------------------------------------------------------------ initialisation

namespace {

// Expected settings of one well axis type: user range a1..a2, increment, the two counts, and
// whether it is linked to the user range.
struct AxisRow {
  int axis;
  const char* label;
  float a1, a2, inc;
  int sub, lab, link;
};

const AxisRow kAxes[] = {
    {1, "Depth (m)", 0, 1000, 50, 5, 2, 1},       {2, "Azimuth [90]", 0, 90, 30, 3, 1, 1},
    {3, "AzCmax [180]", 0, 180, 30, 3, 3, 1},     {4, "Diameter (cm)", 10, 40, 5, 5, 2, 1},
    {5, "DC (cm)", -15, 15, 5, 5, 3, 1},          {6, "|DC| (cm)", 0, 15, 5, 5, 2, 1},
    {7, "Azimuth [360]", 0, 360, 30, 3, 3, 1},    {8, "Rotation (deg/m)", -15, 15, 5, 5, 3, 1},
    {9, "0 -> 100 inc = 10", 0, 100, 5, 5, 2, 0}, {10, "HAZI", 0, 360, 30, 3, 3, 1},
    {11, "DEVI", 0, 5, 0.5f, 5, 2, 1},            {12, "RB", 0, 360, 30, 3, 3, 1},
    {13, "RBCmax [180]", 0, 180, 30, 3, 3, 1},    {14, "AzCmax [180]", 0, 180, 30, 3, 3, 1},
    {15, "X section (cm)", -20, 20, 5, 5, 2, 1},
};

struct AxisRead {
  float u1, u2, w1, w2, wd, sz;
  std::string lab;
  int nd, ns, nl, link;
  float scale;
};
// The label is padded to axlablen spaces before s1axis1 fills it in mode 3; s1axuswdtyp then reads
// the link flag and the scale.
AxisRead readaxis(int i) {
  AxisRead r{};
  r.lab.assign(axlablen, ' ');
  s1axis1(r.u1, r.u2, r.w1, r.w2, r.wd, r.sz, r.lab, r.nd, r.ns, r.nl, i, 3);
  s1axuswdtyp(r.link, r.scale, i, 3);
  return r;
}

}  // namespace

TEST_F(WellPlotTest, StartUpInitialisationSetsRecordSubplotsAndAxisTypes) {
  // Starting from values that all differ from {true, 2, 4} shows that mode 5 rewrites the whole
  // record.
  wellplot = Wellplot{false, 7, 9};
  swellplot(5);
  EXPECT_TRUE(wellplot.landscape);
  EXPECT_EQ(wellplot.c1color, 2);
  EXPECT_EQ(wellplot.c2color, 4);
  EXPECT_EQ(plt1blk.isub, 28);
  expect_layout(true);
  for (const AxisRow& a : kAxes) {
    SCOPED_TRACE(a.label);
    const AxisRead r = readaxis(a.axis);
    std::string lab(a.label);
    // Stored labels are padded with spaces to axlablen, so the expected label is padded the same
    // way.
    lab.resize(axlablen, ' ');
    EXPECT_EQ(r.lab, lab);
    EXPECT_EQ(r.u1, a.a1);
    EXPECT_EQ(r.u2, a.a2);
    // At start-up the w range equals the user range for every axis.
    EXPECT_EQ(r.w1, a.a1);
    EXPECT_EQ(r.w2, a.a2);
    EXPECT_EQ(r.wd, a.inc);
    EXPECT_EQ(r.sz, 0.5f);
    EXPECT_EQ(r.nd, 0);
    EXPECT_EQ(r.ns, a.sub);
    EXPECT_EQ(r.nl, a.lab);
    EXPECT_EQ(r.link, a.link);
    EXPECT_EQ(r.scale, 1.0f);
  }
  // Axis 9 is the only one independent of the user range; 3 and 14 are alike.
  for (int i = 1; i <= maxaxis; ++i) EXPECT_EQ(readaxis(i).link, i == 9 ? 0 : 1) << i;
  // Axes 3 and 14 have the same label, range, increment and counts.
  const AxisRead a3 = readaxis(3), a14 = readaxis(14);
  EXPECT_EQ(a3.lab, a14.lab);
  EXPECT_EQ(a3.u1, a14.u1);
  EXPECT_EQ(a3.u2, a14.u2);
  EXPECT_EQ(a3.wd, a14.wd);
  EXPECT_EQ(a3.ns, a14.ns);
  EXPECT_EQ(a3.nl, a14.nl);
  // The head, its line and the axes' own initialisation, and nothing else.
  const std::string want =
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
      " @ subroutine swellplot             v9.0 2020-10-19\n"
      " @=================================================\n"
      " INITIALIZING PLOT SCALING, ATTRIBUTES & AXES\n"
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
      " @ subroutine snaxis                v2.1 2012-05-09\n"
      " @=================================================\n"
      " INITIALIZING AXES\n";
  // Exact text: the head and its line, then the axes' own head and message, and nothing else.
  EXPECT_EQ(out.str(), want);
}

TEST_F(WellPlotTest, InitialisationLinesDoNotWaitForTheOutputLevels) {
  // With both lwito levels zeroed, the start-up line still prints.
  iocom.lwito[2] = 0;
  iocom.lwito[3] = 0;
  swellplot(5);
  EXPECT_TRUE(says("INITIALIZING PLOT SCALING, ATTRIBUTES & AXES"));
}

TEST_F(WellPlotTest, OddModesOtherThanFivePrintAndChangeNothing) {
  swellplot(5);
  wellplot.landscape = false;
  wellplot.c1color = 11;
  // Snapshots are taken after mode 5 and the manual edits, so any write by the odd modes shows up
  // as a difference.
  const Plt1blk before = plt1blk;
  const Axisblk7a axes = axisblk7a;
  out.str("");
  // Each of these modes prints nothing, and none of them resets the edited landscape flag or
  // c1color.
  for (int m : {1, 3, 7, -1, -3}) {
    swellplot(m);
    EXPECT_EQ(out.str(), "") << m;
  }
  EXPECT_FALSE(wellplot.landscape);
  EXPECT_EQ(wellplot.c1color, 11);
  EXPECT_EQ(plt1blk.isub, before.isub);
  EXPECT_EQ(plt1blk.usmintocm(1, 5), before.usmintocm(1, 5));
  EXPECT_EQ(axisblk7a.usa2[1], axes.usa2[1]);
}
