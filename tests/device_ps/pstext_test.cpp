// Texts of the PostScript plot file: justification, angle, font, size, colour and
// the string escapes.
#include <cmath>
#include <limits>

#include "console/iocom.h"
#include "device_ps/psdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "ps_fixture.h"

using namespace torvanik;
using namespace pstest;
using Lines = std::vector<std::string>;

namespace {
const std::string helv14 = "14 /Helvetica findfont exch scalefont setfont";
const std::string centre = "dup stringwidth pop -2 div 0 rmoveto";
const std::string right = "dup stringwidth pop -1 div 0 rmoveto";
}  // namespace

class PsText : public PsTest {
 protected:
  // The lines that one text writes (the plot is opened and closed around it).
  Lines text_lines(float x, float y, const std::string& text) {
    open_plot();
    apply_();
    detext2(x, y, text);
    close_plot();
    Lines b = body();
    if (!b.empty() && b.front() == "0.57 setlinewidth") b.erase(b.begin());
    expect_valid_ps(work_ / "t.ps", 1);
    return b;
  }
  // Attributes set after the opening (the opening resets the test colours).
  int just_ = -1;
  float angle_ = 0;
  void apply_() {
    plt2blk.just = just_;
    plt2blk.textangle = angle_;
  }
};

// Every justification code at angle 0: the baseline moves down by none, half or
// all of the text height; centre and right alignment measure the string.
TEST_F(PsText, Justification) {
  struct Case {
    int just;
    Lines want;
  } cases[] = {
      {0, {"100.00 200.00 moveto", helv14, "(Depth) show"}},
      {1, {"100.00 200.00 moveto", helv14, "(Depth) show"}},
      {-1, {"100.00 200.00 moveto", helv14, "(Depth) show"}},
      {2, {"100.00 200.00 moveto", helv14, "(Depth)", centre, "show"}},
      {-3, {"100.00 200.00 moveto", helv14, "(Depth)", right, "show"}},
      {4, {"100.00 192.91 moveto", helv14, "(Depth) show"}},
      {5, {"100.00 192.91 moveto", helv14, "(Depth) show"}},
      {-6, {"100.00 192.91 moveto", helv14, "(Depth)", centre, "show"}},
      {7, {"100.00 192.91 moveto", helv14, "(Depth)", right, "show"}},
      {8, {"100.00 185.82 moveto", helv14, "(Depth) show"}},
      {9, {"100.00 185.82 moveto", helv14, "(Depth) show"}},
      {10, {"100.00 185.82 moveto", helv14, "(Depth)", centre, "show"}},
      {-11, {"100.00 185.82 moveto", helv14, "(Depth)", right, "show"}},
  };
  for (const auto& c : cases) {
    just_ = c.just;
    EXPECT_EQ(text_lines(100, 200, "Depth"), c.want) << "justification " << c.just;
  }
}

// A negative code drops the blanks around the text; a positive one keeps them.
TEST_F(PsText, BlanksAroundTheText) {
  struct Case {
    int just;
    std::string text;
    std::string string_line;
  } cases[] = {
      {-1, "  Depth   ", "(Depth) show"},
      {1, "  Depth   ", "(  Depth   ) show"},
      {-2, "  Depth   ", "(Depth)"},
      {3, "  Depth   ", "(  Depth   )"},
      {-1, "     ", "( ) show"},
      {1, "     ", "(     ) show"},
      {-1, "", "() show"},
      {-1, " a b ", "(a b) show"},
  };
  for (const auto& c : cases) {
    just_ = c.just;
    const Lines b = text_lines(10, 10, c.text);
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(b[2], c.string_line) << c.just << " '" << c.text << "'";
  }
}

// Turned texts: the rotation is written after the move and undone after the show;
// the shift follows the text's own vertical; angles are folded into (-360, 360).
TEST_F(PsText, Angles) {
  struct Case {
    float angle;
    int just;
    Lines want;
  } cases[] = {
      {90, 6,
       {"107.09 200.00 moveto", "  90.00 rotate", helv14, "(Depth)", centre, "show",
        " -90.00 rotate"}},
      {-30, 11,
       {"92.91 187.72 moveto", " -30.00 rotate", helv14, "(Depth)", right, "show",
        "  30.00 rotate"}},
      {-30, -1, {"100.00 200.00 moveto", " -30.00 rotate", helv14, "(Depth) show", "  30.00 rotate"}},
      {359.99f, 1,
       {"100.00 200.00 moveto", " 359.99 rotate", helv14, "(Depth) show", "-359.99 rotate"}},
      {720.5f, 1,
       {"100.00 200.00 moveto", "   0.50 rotate", helv14, "(Depth) show", "  -0.50 rotate"}},
      {-1000, 1,
       {"100.00 200.00 moveto", "-280.00 rotate", helv14, "(Depth) show", " 280.00 rotate"}},
      {12345.6f, 1,
       {"100.00 200.00 moveto", " 105.60 rotate", helv14, "(Depth) show", "-105.60 rotate"}},
      {1.0e20f, 1, {}},  // filled in below: any folded value, written and undone
      {360, 1, {"100.00 200.00 moveto", helv14, "(Depth) show"}},
      {-720, 5, {"100.00 192.91 moveto", helv14, "(Depth) show"}},
      {std::numeric_limits<float>::quiet_NaN(), 1, {"100.00 200.00 moveto", helv14, "(Depth) show"}},
      {std::numeric_limits<float>::infinity(), 1, {"100.00 200.00 moveto", helv14, "(Depth) show"}},
  };
  for (const auto& c : cases) {
    just_ = c.just;
    angle_ = c.angle;
    const Lines b = text_lines(100, 200, "Depth");
    if (c.want.empty()) {
      ASSERT_EQ(b.size(), 5u);
      EXPECT_EQ(b[1].size(), 14u) << b[1];
      EXPECT_EQ(b[4].size(), 14u) << b[4];
      const float r = std::stof(b[1]);
      EXPECT_GT(r, -360.0f);
      EXPECT_LT(r, 360.0f);
      EXPECT_EQ(std::stof(b[4]), -r);
      continue;
    }
    EXPECT_EQ(b, c.want) << "angle " << c.angle << " justification " << c.just;
  }
}

// The font size: whole points, truncated; below one point two decimals, never 0.
TEST_F(PsText, FontSize) {
  struct Case {
    float cm;
    const char* size;
  } cases[] = {{0.5f, "14"},      {0.25f, "7"},       {1000.0f, "28350"},
               {0.0353f, "1"},    {0.035f, "0.99"},   {0.02f, "0.57"},
               {0.0001f, "0.01"}, {0.0f, "0.01"},     {-1.0f, "0.01"}};
  for (const auto& c : cases) {
    open_plot();
    intstextsize(c.cm);
    detext2(10, 10, "Size");
    close_plot();
    const Lines b = body();
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(b[2], std::string(c.size) + " /Helvetica findfont exch scalefont setfont") << c.cm;
    expect_valid_ps(work_ / "t.ps", 1);
  }
  // The shift uses the height in points as a real: 0.25 cm is 7.0875 points.
  just_ = 5;
  open_plot();
  apply_();
  intstextsize(0.25f);
  detext2(100, 200, "x");
  close_plot();
  EXPECT_EQ(body()[1], "100.00 196.46 moveto");
}

// The sixteen fonts by number.
TEST_F(PsText, Fonts) {
  const char* names[16] = {
      "/Helvetica",   "/Helvetica-Bold", "/Helvetica-Oblique", "/Helvetica-BoldOblique",
      "/Times-Roman", "/Times-Bold",     "/Times-Italic",      "/Times-BoldItalic",
      "/Courier",     "/Courier-Bold",   "/Courier-Oblique",   "/Courier-BoldOblique",
      "/Symbol",      "/Symbol-Bold",    "/Symbol-Oblique",    "/Symbol-BoldOblique"};
  open_plot();
  for (int k = 1; k <= 16; ++k) {
    intstextfont(k);
    detext2(10, 10.0f * static_cast<float>(k), "Font");
  }
  close_plot();
  const Lines b = body();
  int k = 0;
  for (const auto& l : b) {
    if (l.find("findfont") == std::string::npos) continue;
    ASSERT_LT(k, 16);
    EXPECT_EQ(l, std::string("14 ") + names[k] + " findfont exch scalefont setfont");
    ++k;
  }
  EXPECT_EQ(k, 16);
  expect_valid_ps(work_ / "t.ps", 1);
}

// Parentheses and backslashes are escaped inside the string, balanced or not.
TEST_F(PsText, StringEscapes) {
  struct Case {
    std::string text;
    std::string line;
  } cases[] = {
      {"a(b", "(a\\(b) show"},
      {"a)b", "(a\\)b) show"},
      {"(ok)", "(\\(ok\\)) show"},
      {"x\\y", "(x\\\\y) show"},
      {"\\", "(\\\\) show"},
      {"f(x) = \\a)", "(f\\(x\\) = \\\\a\\)) show"},
      {"100% sure", "(100% sure) show"},
  };
  for (const auto& c : cases) {
    const Lines b = text_lines(10, 10, c.text);
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(b[2], c.line) << c.text;
  }
}

// The text colour: written after the font line when it differs from the colour last
// sent; two texts in the same colour give one line; none in black and white.
TEST_F(PsText, Colour) {
  open_plot();
  plt2blk.textcolor = 2;
  detext2(10, 10, "a");
  detext2(10, 20, "b");
  plt2blk.textcolor = 1;
  detext2(10, 30, "c");
  close_plot();
  const Lines want = {"10.00 10.00 moveto", helv14, " 1.000  0.000  0.000 setrgbcolor", "(a) show",
                      "10.00 20.00 moveto", helv14, "(b) show",
                      "10.00 30.00 moveto", helv14, " 0.000  0.000  0.000 setrgbcolor", "(c) show"};
  Lines b = body();
  b.erase(b.begin());
  EXPECT_EQ(b, want);
  expect_valid_ps(work_ / "t.ps", 1);

  open_plot("bw.ps", false);
  plt2blk.textcolor = 2;
  detext2(10, 10, "a");
  close_plot();
  EXPECT_EQ(slurp("bw.ps").find("setrgbcolor"), std::string::npos);
  expect_valid_ps(work_ / "bw.ps", 1);
}

// A text strokes the pending path first and leaves no path open; an anchor that is
// not finite writes nothing; one out of range is reset like any coordinate.
TEST_F(PsText, MovesAndAnchors) {
  open_plot();
  float x = 1;
  float y = 2;
  psmoveto(x, y, 1);
  detext2(5, 6, "t");
  EXPECT_EQ(psparams_90.lpathopen, 0);
  detext2(std::numeric_limits<float>::quiet_NaN(), 6, "nan");
  detext2(5, std::numeric_limits<float>::infinity(), "inf");
  type("\n");
  detext2(2.0e8f, 6, "far");
  close_plot();
  const Lines want = {"newpath", "1.00 2.00 moveto", "stroke", "5.00 6.00 moveto", helv14, "(t) show",
                      " 99000000. 6.00 moveto", helv14, "(far) show"};
  Lines b = body();
  b.erase(b.begin());
  EXPECT_EQ(b, want);
  EXPECT_NE(console().find(" ==> reset to xmax =  0.349E+05\n"), std::string::npos);
  expect_valid_ps(work_ / "t.ps", 1);
}
