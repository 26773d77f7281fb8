// Rotation rate panels: unwrapping of the pad-1 azimuth, the rotation windows and their
// end cases, simple-difference and least-squares rates, refusals, and the curves drawn.
#include "depthlog/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "axes/axes.h"
#include "console_capture.h"
#include "plot/plotopen.h"
#include "plot_records.h"
#include "recdev/recdev.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

using namespace torvanik;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each test starts from fresh plot records, default well parameters and plot settings, and an open
// plot file. The console capture is then emptied, so a later con.take() returns only what the
// test's own calls printed.
class Rotation : public ::testing::Test {
 protected:
  testsupport::ConsoleCapture con;

  void SetUp() override {
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    swellparam(5);
    int id = 0;
    wdtype(id, 5);
    swellplot(5);
    std::string name = "rot.ps";
    plinit(name, 5);
    // Drops the setup's console output; without it the first take() of a test would also hold the
    // plot-opening lines.
    con.take();
  }
  void TearDown() override {
    // plend is called only while lplotopen is set.
    if (iocom.lplotopen) plend();
  }

  // A type-200 data set of the given depths and pad-1 azimuths; axis 1 spans them.
  static void load(const std::vector<float>& z, const std::vector<float>& p1az) {
    int id = 200;
    // The data-set type is set first because the depth and pad-1 azimuth columns are found through
    // islot and jcol just below.
    wdtype(id, 1);
    Welldat& w = welldat;
    w.ndat = static_cast<int>(z.size());
    for (int i = 1; i <= w.ndat; ++i) {
      w.rwd1(i, w.jcol[w.islot[islot_depth]]) = z[i - 1];
      w.rwd1(i, w.jcol[w.islot[islot_p1az]]) = p1az[i - 1];
      // Columns 9 and 10 receive the unwrapped azimuth and the rate, read back by u and r. The
      // value -1 marks a cell the plot left untouched, which the last-row check and the refusal
      // test rely on.
      w.rwd1(i, 9) = -1.0f;
      w.rwd1(i, 10) = -1.0f;
    }
    // Axis 1 runs from the first depth to one past the last, so depths 100 to 103 give an axis
    // from 100 to 104.
    float a = z.front(), b = z.back() + 1.0f, a2 = a, b2 = b, d = 1.0f, size = 0.3f;
    std::string label = "Depth";
    int dig = 0, sub = 1, lab = 1;
    s1axis1(a, b, a2, b2, d, size, label, dig, sub, lab, 1, 1);
  }
  static float u(int i) { return welldat.rwd1(i, 9); }
  static float r(int i) { return welldat.rwd1(i, 10); }

  // The report block of one panel.
  static std::string report(const std::string& title, const std::string& name, int first,
                            int last) {
    // Writes a space, the label, a space and the value right-aligned in six columns.
    auto num = [](const std::string& t, int v) {
      char buf[64];
      std::snprintf(buf, sizeof buf, " %s %6d\n", t.c_str(), v);
      return std::string(buf);
    };
    const std::string d = " -------------------------------------------\n";
    // The count is last - first + 1, so rows 1 to 3 report 3 data.
    return d + " " + title + "\n " + name + "\n" + num("First data index = ", first) +
           num("Last  data index = ", last) + num("Number of data   = ", last - first + 1) + d;
  }
  static int polylines() { return recdev::count("deline"); }
};

TEST_F(Rotation, ForwardRotationOfFourRowsUnwrapsAndTakesSimpleDifferences) {
  load({100, 101, 102, 103}, {350, 355, 2, 8});
  log_rot_plot(1, 4, 1, 66, 302);  // forward, nfwd 1
  const std::string text = con.take();
  // Unwrapping adds a full turn where the step would be a large downward jump: 2 - 355 = -353
  // becomes +7, giving 362, then 368.
  EXPECT_EQ(u(1), 350.0f);
  EXPECT_EQ(u(2), 355.0f);
  EXPECT_EQ(u(3), 362.0f);
  EXPECT_EQ(u(4), 368.0f);
  // Two-point windows: the least squares give the simple differences.
  EXPECT_NEAR(r(1), -5.0f, 1e-4f);
  EXPECT_NEAR(r(2), -7.0f, 1e-4f);
  EXPECT_NEAR(r(3), -6.0f, 1e-4f);
  EXPECT_EQ(r(4), -1.0f);  // the last row gets no rate
  // Both panels report rows 1 to 3 because the last row has no forward neighbour.
  const std::string want = report("Rotation plot 1 : simple difference", "Case 2c", 1, 3) +
                           report("Rotation plot 2 : least square rate", "Case 2c", 1, 3);
  EXPECT_NE(text.find(want), std::string::npos) << text;
}

// Central windows span rows j - ncen/2 to j + ncen/2 and are cut at the data ends. With ncen 4,
// row 3 gives (380 - 350) / (104 - 100) = 7.5 and row 1 gives (362 - 350) / 2 = 6. The
// least-squares slope of row 3 over all five rows is 73 / 10 = 7.3. The stored rates carry the
// opposite sign.
TEST_F(Rotation, CentralRotationRatesBySimpleDifferenceAndLeastSquares) {
  struct Case {
    int cmd;
    int ncen;
    std::vector<float> z, p, want;
    const char* title;
  } cases[] = {
      {304, 2, {100, 101, 102, 103}, {350, 355, 2, 8}, {-5, -6, -6.5f, -6},
       "Rotation plot 1 : simple difference"},
      {304, 4, {100, 101, 102, 103, 104}, {350, 355, 2, 8, 20},
       {-6, -6, -7.5f, -25.0f / 3.0f, -9}, "Rotation plot 1 : simple difference"},
      {305, 4, {100, 101, 102, 103, 104}, {350, 355, 2, 8, 20}, {-6, -6.1f, -7.3f, -8.1f, -9},
       "Rotation plot 2 : least square rate"},
  };
  for (const auto& c : cases) {
    load(c.z, c.p);
    const int n = static_cast<int>(c.z.size());
    // The arguments are the first row, the last row, the forward offset, the central width and the
    // command; 304 and 305 read the central width.
    log_rot_plot(1, n, 66, c.ncen, c.cmd);
    const std::string text = con.take();
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(r(i), c.want[i - 1], 2e-4f) << c.cmd << " row " << i;
    EXPECT_NE(text.find(report(c.title, "Case 5a+d", 1, n)), std::string::npos) << text;
    // 304 draws no least-squares report, 305 no simple-difference report.
    EXPECT_EQ(text.find(c.cmd == 304 ? "least square" : "simple difference"), std::string::npos);
  }
}

// Each step between neighbouring azimuths ends up in [-180, 180): 180 becomes -180, 181 becomes
// -179, -181 becomes 179, and 360 becomes 0.
TEST_F(Rotation, UnwrappingTakesAHalfTurnDownward) {
  struct Case {
    float step;
    float want;
  } cases[] = {{180, -180}, {179, 179}, {-179, -179}, {181, -179}, {-181, 179}, {360, 0}};
  for (const auto& c : cases) {
    load({1, 2, 3}, {100, 100 + c.step, 100 + 2 * c.step});
    log_rot_plot(1, 3, 66, 2, 305);
    con.take();
    EXPECT_FLOAT_EQ(u(2) - u(1), c.want) << c.step;
    EXPECT_FLOAT_EQ(u(3) - u(2), c.want) << c.step;
  }
}

TEST_F(Rotation, EndCasesAtTheirBoundaries) {
  struct Case {
    int ndat, i1, i2, cmd, nint;
    const char* name;
    int first, last;
  } cases[] = {
      {500, 100, 300, 302, 66, "Case 1", 100, 300},
      {10, 2, 8, 302, 2, "Case 1", 2, 8},
      {10, 2, 9, 302, 2, "Case 2a", 2, 9},
      {10, 2, 10, 302, 2, "Case 2b", 2, 9},
      {10, 2, 10, 302, 1, "Case 2c", 2, 9},
      {10, 8, 9, 302, 2, "Case 3a", 8, 9},
      {10, 8, 10, 302, 2, "Case 3b", 8, 9},
      {10, 9, 10, 302, 2, "Case 3b", 9, 9},
      {10, 2, 8, 304, 4, "Case 4a", 2, 8},
      {10, 3, 8, 304, 4, "Case 1", 3, 8},
      {10, 3, 9, 304, 4, "Case 2a", 3, 9},
      {10, 8, 10, 304, 4, "Case 3a", 8, 10},
      {10, 1, 10, 304, 4, "Case 5a+d", 1, 10},
      {10, 1, 2, 304, 6, "Case 6a", 1, 2},
      {200, 10, 190, 304, 66, "Case 5a+d", 10, 190},
  };
  for (const auto& c : cases) {
    std::vector<float> z, p;
    for (int i = 0; i < c.ndat; ++i) {
      z.push_back(100.0f + static_cast<float>(i));
      // Steps of 7 degrees, which wrap past 360 in the longer sets.
      p.push_back(static_cast<float>((7 * i) % 360));
    }
    load(z, p);
    // One value serves as both the forward offset and the central width, so each command reads the
    // window size it uses. For a forward window that reaches the last row, the report stops one
    // row short, so a window of 2 to 10 becomes 2 to 9.
    log_rot_plot(c.i1, c.i2, c.nint, c.nint, c.cmd);
    const std::string text = con.take();
    EXPECT_NE(text.find(report("Rotation plot 1 : simple difference", c.name, c.first, c.last)),
              std::string::npos)
        << c.ndat << " " << c.i1 << " " << c.i2 << " " << c.cmd << "\n"
        << text;
  }
}

// Rows 1 and 2 share depth 100. With a two-row forward window, row 1 has no depth extent: simple
// difference stores -1.0e10, and least squares prints a single sig(tt) frame. The central run at
// row 1 (rows 1 to 2) gives the same sentinel without a warning.
TEST_F(Rotation, EqualEndDepthsGiveTheSentinelWithoutAFrame) {
  load({100, 100, 101, 102}, {10, 20, 30, 40});
  log_rot_plot(1, 4, 1, 66, 353);  // forward windows of two rows
  const std::string text = con.take();
  // Simple difference: row 1's window has no depth extent; least squares: its frame.
  EXPECT_EQ(r(1), -1.0e10f);
  EXPECT_NE(text.find("sig(tt) = 0"), std::string::npos);
  EXPECT_EQ(text.find("sig(tt) = 0"), text.rfind("sig(tt) = 0"));  // one frame
  load({100, 100, 101, 102}, {10, 20, 30, 40});
  log_rot_plot(1, 4, 66, 2, 304);  // windows of rows j-1..j+1: rows 1..2 equal at row 1
  const std::string simple = con.take();
  EXPECT_EQ(r(1), -1.0e10f);
  EXPECT_EQ(simple.find("WARNING"), std::string::npos) << simple;
  EXPECT_EQ(simple.find("////"), std::string::npos) << simple;
}

TEST_F(Rotation, ANaNAzimuthDoesNotStopTheUnwrapping) {
  // Row 3 is unknown, so unwrapping goes on from 355. The step 5 - 355 = -350 becomes +10, giving
  // 365 and then 375. Row 2's forward window ends on the unknown row, so its rate is NaN.
  load({1, 2, 3, 4, 5}, {350, 355, kNaN, 5, 15});
  log_rot_plot(1, 5, 1, 66, 302);
  con.take();
  EXPECT_TRUE(std::isnan(u(3)));
  EXPECT_EQ(u(4), 365.0f);
  EXPECT_EQ(u(5), 375.0f);
  EXPECT_TRUE(std::isnan(r(2)));
  EXPECT_NEAR(r(4), -10.0f, 1e-4f);
}

// A simple-difference rate whose interval ends at a row of unknown Depth (any spelling) is
// unknown, never a rate of 0 from an infinite depth step: central intervals of two rows
// on depths 1, 2, z3, 4, 5 and azimuths 10 to 50.
TEST_F(Rotation, SimpleDifferenceBesideAnUnknownDepthIsUnknown) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float z3 : {kNaN, inf, -inf}) {
    SCOPED_TRACE(z3);
    load({1, 2, z3, 4, 5}, {10, 20, 30, 40, 50});
    log_rot_plot(1, 5, 66, 2, 304);
    con.take();
    EXPECT_NEAR(r(1), -10.0f, 1e-4f);
    EXPECT_TRUE(std::isnan(r(2))) << r(2);  // rows 1 to 3
    EXPECT_NEAR(r(3), -10.0f, 1e-4f);       // rows 2 to 4: the ends are known
    EXPECT_TRUE(std::isnan(r(4))) << r(4);  // rows 3 to 5
    EXPECT_NEAR(r(5), -10.0f, 1e-4f);
  }
}

// The least-squares fit of a window takes its rows whose depth and azimuth are known: one
// unknown value (any spelling) blanks no rate; a window of one known row has none.
TEST_F(Rotation, UnknownRowsAreLeftOutOfTheLeastSquaresFits) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float z5, p5;  // depth and azimuth of row 5
  } cases[] = {{5, kNaN}, {5, inf}, {5, -inf}, {kNaN, 50}, {inf, 50}, {-inf, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.z5) + " " + std::to_string(c.p5));
    std::vector<float> z, p;
    for (int i = 1; i <= 9; ++i) {
      z.push_back(static_cast<float>(i));
      p.push_back(10.0f * static_cast<float>(i));  // 10 degrees a metre
    }
    z[4] = c.z5;
    p[4] = c.p5;
    load(z, p);
    log_rot_plot(1, 9, 66, 4, 305);  // windows of rows j-2..j+2
    const std::string text = con.take();
    // Leaving row 5 out keeps every remaining point on the line of 10 degrees a metre, so each fit
    // still gives exactly -10.
    for (int i = 1; i <= 9; ++i) EXPECT_NEAR(r(i), -10.0f, 1e-4f) << "row " << i;
    EXPECT_EQ(text.find("////"), std::string::npos) << text;
    EXPECT_EQ(text.find("****"), std::string::npos) << text;
  }
  // Forward windows of two rows: the one that holds the unknown row keeps a single known
  // row, and gets no rate.
  load({1, 2, 3, 4}, {10, kNaN, 30, 40});
  // Row 1's window (rows 1 to 2) keeps only row 1, and row 2 is itself unknown, so neither gets a
  // rate. Row 3 uses rows 3 and 4 and gets -(40 - 30) = -10.
  log_rot_plot(1, 4, 1, 66, 353);
  const std::string text = con.take();
  EXPECT_TRUE(std::isnan(r(1)));
  EXPECT_TRUE(std::isnan(r(2)));
  EXPECT_NEAR(r(3), -10.0f, 1e-4f);
  // A window with a single known row prints no sig(tt) frame, unlike the zero-depth window of the
  // equal-depth test.
  EXPECT_EQ(text.find("sig(tt)"), std::string::npos) << text;
}

// Each refusal prints its frame and the skip line, draws nothing and leaves columns 9 and 10 at
// -1. A central width of 67 splits into offsets of 33 and 33, and a forward offset of 66 also
// gives 67 rows, more than the 60 data. A central width of 1 gives offsets of 0 and 0, which is
// too narrow.
TEST_F(Rotation, RefusalsWriteTheirFrameAndTouchNothing) {
  struct Case {
    int ndat, i1, i2, nfwd, ncen, cmd;
    std::vector<std::string> lines;
  } cases[] = {
      {4, 1, 4, 1, 2, 301,
       {" ROTATION CALCULATIONS:", " accepted commands = 302,303,304,305,353",
        " current command =    301", " UNRECOGNIZED COMMAND"}},
      {1, 1, 1, 1, 2, 302,
       {" ROTATION CALCULATIONS REQUIRE > 1 POINTS", " Total data top    index         =      1",
        " Total data bottom index         =      1", " Total number of data            =      1",
        " NOT ENOUGH DATA TO PROCEED"}},
      {4, 2, 2, 1, 2, 302,
       {" ROTATION CALCULATIONS REQUIRE > 1 POINTS", " Selected range top    index     =      2",
        " Selected range bottom index     =      2", " Selected range number of points =      1",
        " SELECTED RANGE TOO NARROW"}},
      {4, 1, 4, 1, 1, 303,
       {" ROTATION INTERVAL REQUIRES > 1 POINTS", " Forward  offset                 =      0",
        " Backward offset                 =      0", " ROTATION INTERVAL TOO NARROW"}},
      {60, 1, 60, 66, 2, 302,
       {" ROTATION INTERVAL > FULL DATA RANGE", " Forward  offset                 =     66",
        " Backward offset                 =      0", " number of data in interval      =     67",
        " Total number of data            =     60", " ROTATION INTERVAL TOO WIDE"}},
      {60, 1, 60, 1, 67, 303,
       {" ROTATION INTERVAL > FULL DATA RANGE", " Forward  offset                 =     33",
        " Backward offset                 =     33", " number of data in interval      =     67",
        " Total number of data            =     60", " ROTATION INTERVAL TOO WIDE"}},
  };
  for (const auto& c : cases) {
    std::vector<float> z, p;
    for (int i = 0; i < c.ndat; ++i) {
      z.push_back(static_cast<float>(i));
      p.push_back(10.0f);
    }
    load(z, p);
    // Clearing the records first means calls() holds only this plot's drawing.
    recdev::clear();
    log_rot_plot(c.i1, c.i2, c.nfwd, c.ncen, c.cmd);
    const std::string text = con.take();
    std::string body;
    for (const auto& l : c.lines) body += l + "\n";
    body += " => SKIPPING ROTATION CALCULATIONS\n";
    EXPECT_NE(text.find(body), std::string::npos) << c.cmd << "\n" << text;
    EXPECT_EQ(text.find("Rotation plot"), std::string::npos);
    EXPECT_EQ(recdev::calls().size(), 0u);
    for (int i = 1; i <= c.ndat; ++i) {
      EXPECT_EQ(u(i), -1.0f);
      EXPECT_EQ(r(i), -1.0f);
    }
  }
}

TEST_F(Rotation, EachPanelDrawsOneCurveThroughItsRows) {
  std::vector<float> z, p;
  for (int i = 0; i < 20; ++i) {
    z.push_back(100.0f + static_cast<float>(i));
    p.push_back(static_cast<float>(10 * i));
  }
  struct Case {
    int cmd;
    int curves;
  } cases[] = {{302, 2}, {303, 2}, {304, 1}, {305, 1}, {353, 2}};
  for (const auto& c : cases) {
    load(z, p);
    recdev::clear();
    // Rows 3 to 15 are 13 rows, so a curve through the window has 13 points. Commands 302, 303 and
    // 353 draw both panels, while 304 and 305 draw one.
    log_rot_plot(3, 15, 2, 4, c.cmd);
    con.take();
    int curves = 0;
    for (const auto& call : recdev::calls())
      if (call.op == "deline" && call.n == 13) ++curves;
    EXPECT_EQ(curves, c.curves) << c.cmd;
  }
}

}  // namespace
