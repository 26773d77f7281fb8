// Paths of the PostScript plot file: polylines, polygons, line width, the
// coordinate range and points that cannot be drawn.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/numtext.h"
#include "device_ps/psdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "ps_fixture.h"

using namespace torvanik;
using namespace pstest;
using Lines = std::vector<std::string>;

class PsPath : public PsTest {
 protected:
  // The drawing lines after the line width of the opening.
  Lines drawn() {
    Lines b = body();
    if (!b.empty() && b.front() == "0.57 setlinewidth") b.erase(b.begin());
    return b;
  }
};

TEST_F(PsPath, Polylines) {
  open_plot();
  const float x1[1] = {10};
  const float y1[1] = {20};
  deline(x1, y1, 1);  // one point: a line back to itself
  const float x2[2] = {10, 30.5f};
  const float y2[2] = {20, 40.25f};
  deline(x2, y2, 2);  // line colour 1 as last sent: no colour line
  plt2blk.linecolor = 2;
  const float x4[4] = {0, -3.25f, 0.5f, 595};
  const float y4[4] = {0, 0.004f, -0.005f, 842};
  deline(x4, y4, 4);  // a new line colour: written before the stroke
  deline(x2, y2, 2);  // the same colour again: not written
  close_plot();
  const Lines want = {
      "newpath", "10.00 20.00 moveto", "10.00 20.00 lineto", "stroke",
      "newpath", "10.00 20.00 moveto", "30.50 40.25 lineto", "stroke",
      "newpath", "0.00 0.00 moveto", "-3.25 0.00 lineto", "0.50 -0.00 lineto",
      "595.00 842.00 lineto", " 1.000  0.000  0.000 setrgbcolor", "stroke",
      "newpath", "10.00 20.00 moveto", "30.50 40.25 lineto", "stroke",
  };
  EXPECT_EQ(drawn(), want);
  expect_valid_ps(work_ / "t.ps", 1);
}

TEST_F(PsPath, Polygons) {
  struct Case {
    const char* what;
    bool colour;
    int fillstyle;
    int fillcolor;
    int linecolor;
    Lines fill;  // between the path and the stroke
  } cases[] = {
      {"filled, black and white", false, 1, 8, 1, {"closepath gsave", " 0.500 setgray fill grestore"}},
      {"filled, grey 20", true, 1, 8, 1,
       {"closepath gsave", " 0.800  0.800  0.800 setrgbcolor fill grestore"}},
      {"filled, orange, red outline", true, 2, 5, 2,
       {"closepath gsave", " 1.000  0.500  0.000 setrgbcolor fill grestore",
        " 1.000  0.000  0.000 setrgbcolor"}},
      {"hollow", true, 0, 5, 1, {"closepath"}},
      {"hollow, black and white", false, 0, 5, 2, {"closepath"}},
  };
  const float x[3] = {100, 200, 150};
  const float y[3] = {100, 100, 180};
  for (const auto& c : cases) {
    open_plot("t.ps", c.colour);
    plt2blk.fillstyle = c.fillstyle;
    plt2blk.fillcolor = c.fillcolor;
    plt2blk.linecolor = c.linecolor;
    depolygon(x, y, 3);
    // The fill colour lives between gsave and grestore: the line colour is still
    // the one last sent.
    EXPECT_EQ(plt2blk.lastcolor, c.colour ? c.linecolor : -1) << c.what;
    close_plot();
    Lines want = {"newpath", "100.00 100.00 moveto", "200.00 100.00 lineto",
                  "150.00 180.00 lineto"};
    want.insert(want.end(), c.fill.begin(), c.fill.end());
    want.push_back("stroke");
    EXPECT_EQ(drawn(), want) << c.what;
    expect_valid_ps(work_ / "t.ps", 1);
  }
}

TEST_F(PsPath, PolygonOfOnePoint) {
  open_plot();
  plt2blk.fillstyle = 0;
  const float x[1] = {1};
  const float y[1] = {2};
  depolygon(x, y, 1);
  close_plot();
  EXPECT_EQ(drawn(), (Lines{"newpath", "1.00 2.00 moveto", "closepath", "stroke"}));
  expect_valid_ps(work_ / "t.ps", 1);
}

// Coordinates beyond 9.9e7 points: reset to the bound with one warning frame per
// coordinate, in the caller's point and in the file.
TEST_F(PsPath, CoordinateRange) {
  open_plot();
  clear_console();
  type("\n");
  float x = 1.0e8f;
  float y = 20;
  psmoveto(x, y, 1);
  EXPECT_EQ(x, 9.9e7f);
  EXPECT_EQ(y, 20.0f);
  const std::string frame =
      " //////////////////////////////////////////////////\n"
      " ///          subroutine   psmoveto             ///\n"
      " ///                  WARNING                   ///\n"
      " //////////////////////////////////////////////////\n"
      " x in meters =  0.353E+05\n"
      " ==> reset to xmax =  0.349E+05\n"
      " ===> HIT RETURN TO CONTINUE\n"
      " //////////////////////////////////////////////////\n";
  EXPECT_EQ(console(), frame);
  clear_console();
  float xs[3] = {-2.0e8f, 5, 1.0e9f};
  float ys[3] = {-1.0e8f, 1e8f, 1};
  type("\n\n\n\n\n\n");
  pslineto(xs, ys, 3);
  EXPECT_EQ(xs[0], -9.9e7f);
  EXPECT_EQ(ys[0], -9.9e7f);
  EXPECT_EQ(ys[1], 9.9e7f);
  EXPECT_EQ(xs[2], 9.9e7f);
  const std::string con = console();
  EXPECT_NE(con.find(" ///          subroutine   pslineto             ///\n"), std::string::npos);
  EXPECT_NE(con.find(" x in meters = -0.706E+05\n ==> reset to xmin = -0.349E+05\n"),
            std::string::npos)
      << con;
  EXPECT_NE(con.find(" y in meters = -0.353E+05\n ==> reset to ymin = -0.349E+05\n"),
            std::string::npos);
  EXPECT_NE(con.find(" y in meters =  0.353E+05\n ==> reset to ymax =  0.349E+05\n"),
            std::string::npos);
  EXPECT_NE(con.find(" x in meters =  0.353E+06\n ==> reset to xmax =  0.349E+05\n"),
            std::string::npos);
  std::size_t frames = 0;
  for (std::size_t at = con.find("WARNING"); at != std::string::npos;
       at = con.find("WARNING", at + 1))
    ++frames;
  EXPECT_EQ(frames, 4u);
  // The bounds themselves are not reset.
  clear_console();
  float xb[2] = {9.9e7f, -9.9e7f};
  float yb[2] = {-9.9e7f, 9.9e7f};
  pslineto(xb, yb, 2);
  EXPECT_EQ(console(), "");
  psstrokepath();
  close_plot();
  const Lines want = {"newpath",
                      " 99000000. 20.00 moveto",
                      "-99000000. -99000000. lineto",
                      "5.00  99000000. lineto",
                      " 99000000. 1.00 lineto",
                      " 99000000. -99000000. lineto",
                      "-99000000.  99000000. lineto",
                      "stroke"};
  EXPECT_EQ(drawn(), want);
  expect_valid_ps(work_ / "t.ps", 1);
}

// Points that are not finite are never written; a polyline or polygon keeps the
// others; one with no drawable point writes nothing.
TEST_F(PsPath, PointsThatAreNotFiniteAreNotWritten) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  open_plot();
  const float xa[4] = {nan, 1, 2, inf};
  const float ya[4] = {0, 1, nan, 3};
  deline(xa, ya, 4);  // one drawable point left: a line back to it
  const float xb[4] = {1, nan, 3, 4};
  const float yb[4] = {1, 2, -inf, 4};
  deline(xb, yb, 4);
  const float xc[2] = {nan, inf};
  const float yc[2] = {1, 1};
  deline(xc, yc, 2);
  depolygon(xc, yc, 2);
  plt2blk.fillstyle = 0;
  depolygon(xb, yb, 4);
  close_plot();
  const Lines want = {
      "newpath", "1.00 1.00 moveto", "1.00 1.00 lineto", "stroke",
      "newpath", "1.00 1.00 moveto", "4.00 4.00 lineto", "stroke",
      "newpath", "1.00 1.00 moveto", "4.00 4.00 lineto", "closepath", "stroke",
  };
  EXPECT_EQ(drawn(), want);
  EXPECT_EQ(slurp("t.ps").find("nan"), std::string::npos);
  EXPECT_EQ(slurp("t.ps").find("Inf"), std::string::npos);
  expect_valid_ps(work_ / "t.ps", 1);
}

TEST_F(PsPath, LineWithoutMove) {
  open_plot();
  float x0 = 1;
  float y0 = 2;
  psmoveto(x0, y0, 0);  // a move for a text: no path begun
  clear_console();
  type("\n");
  float x[1] = {3};
  float y[1] = {4};
  pslineto(x, y, 1);
  EXPECT_EQ(psparams_90.lpathopen, 1);
  EXPECT_NE(console().find(" ///          subroutine   pslineto             ///\n"
                           " ///                  WARNING                   ///\n"
                           " //////////////////////////////////////////////////\n"
                           " Path begins with Draw instead of Move\n"),
            std::string::npos)
      << console();
  psstrokepath();
  EXPECT_EQ(psparams_90.lpathopen, 0);
  close_plot();
  EXPECT_EQ(drawn(), (Lines{"1.00 2.00 moveto", "3.00 4.00 lineto", "stroke"}));
  expect_valid_ps(work_ / "t.ps", 1);
}

// The line width: the pending path is stroked first; no memory of the width.
TEST_F(PsPath, LineWidth) {
  open_plot();
  float x = 1;
  float y = 2;
  psmoveto(x, y, 1);
  intslinewidth(0.02f * 28.35f);
  intslinewidth(0.02f * 28.35f);
  intslinewidth(2.835f);
  intslinewidth(0);
  intstextfont(3);  // nothing pending: nothing written
  psmoveto(x, y, 1);
  intstextfont(3);  // strokes the pending path
  intstextsize(1.0f);  // writes nothing
  psmoveto(x, y, 7);  // other modes only stroke
  psmoveto(x, y, 1);
  psmoveto(x, y, 0);  // a move for a text strokes too
  close_plot();
  const Lines want = {"newpath", "1.00 2.00 moveto", "stroke", "0.57 setlinewidth",
                      "0.57 setlinewidth", "2.84 setlinewidth", "0.00 setlinewidth",
                      "newpath", "1.00 2.00 moveto", "stroke",
                      "newpath", "1.00 2.00 moveto", "stroke", "1.00 2.00 moveto"};
  EXPECT_EQ(drawn(), want);
  EXPECT_EQ(psparams_90.ifont, 3);
  EXPECT_FLOAT_EQ(psparams_90.htextpt, 28.35f);
  expect_valid_ps(work_ / "t.ps", 1);
}

// A line width and coordinates keep their decimal point whatever the locale.
TEST_F(PsPath, CoordinateTexts) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{0, "0.00"},          {595, "595.00"},         {0.5f, "0.50"},
               {-3.25f, "-3.25"},    {-0.004f, "-0.00"},      {1234567.0f, "1234567.00"},
               {12345678.0f, " 12345678."}, {-12345678.0f, "-12345678."}};
  for (const auto& c : cases) EXPECT_EQ(pscoord(c.v), c.text) << c.v;
}

// A path number is the text that real2charf1 makes with 2 decimals in 10 characters, for
// every value a path line can hold: around each change of width and each rounding step,
// and over the whole coordinate range.
TEST(PsCoordinate, IsTheTextOfRealToText) {
  auto reference = [](float v) {
    std::string t(10, ' ');
    int nchar = 0;
    real2charf1(t, nchar, 2, 10, v);
    return t.substr(0, static_cast<std::size_t>(nchar));
  };
  std::vector<float> values = {0.0f, -0.0f, 1e-30f, -1e-30f, 9.9e7f, -9.9e7f};
  // At each power of ten: where the width grows (one hundredth and a little below it, and
  // above it for the leading zero) and where the rounding reaches it.
  for (float p = 1.0f; p < 1e8f; p *= 10.0f) {
    for (float v : {p - 0.0100001f, p + 0.0100001f, p - 0.005f, p}) {
      float below = v;
      float above = v;
      for (int k = 0; k < 40; ++k) {  // the neighbouring floats on both sides
        values.insert(values.end(), {below, above, -below, -above});
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, 1e9f);
      }
    }
  }
  for (float v = 1e-3f; v < 9.9e7f; v *= 1.0009f) values.insert(values.end(), {v, -v});
  for (float v : values) ASSERT_EQ(pscoord(v), reference(v)) << std::hexfloat << v;
}
