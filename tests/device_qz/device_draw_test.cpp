// The drawing entries of the window device on an off-screen page (no display).
#include <cmath>
#include <limits>

#include "ink_box.h"
#include "qz_fixture.h"

using namespace qztest;
using torvanik::window::Painter;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000,
                        kGreen = 0x00FF00, kBlue = 0x0000FF;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An open device drawing into an image of w x h pixels with the given set-up.
struct Page {
  Console con;
  Page(int isetup, int w, int h, bool colour, const std::string& typed = "") : con(typed) {
    windevsize = {44, 0, 44 + h, w, isetup, 35.43307f};
    set_attributes(colour);
    EXPECT_TRUE(qz_begin_offscreen(false));
    push_attributes();
  }
  ~Page() { intplabort(); }
  Painter& p() { return *view.context; }
};
bool has_colour(const Painter& p, std::uint32_t c) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.pixel(x, y) == c) return true;
  return false;
}
void square(float x0, float y0, float s, float* x, float* y) {
  const float xs[4] = {x0, x0 + s, x0 + s, x0};
  const float ys[4] = {y0, y0, y0 + s, y0 + s};
  for (int i = 0; i < 4; ++i) {
    x[i] = xs[i];
    y[i] = ys[i];
  }
}

}  // namespace

TEST(QzScale, ByPageSetup) {
  struct Case {
    int isetup, top, left, bottom, right;
    float scale;
  } cases[] = {
      {0, 44, 0, 856, 1396, 812.0f / 29.7f},   // 27.340
      {1, 44, 822, 856, 1396, 812.0f / 29.7f},
      {2, 44, 248, 856, 1396, 1148.0f / 29.7f},  // 38.653
      {3, 44, 652, 856, 1396, 35.43307f},
      {4, 112, 344, 856, 1396, 35.43307f},
      {7, 44, 0, 856, 1396, 1.0f},
  };
  for (const auto& c : cases) {
    windevsize = {c.top, c.left, c.bottom, c.right, c.isetup, 35.43307f};
    plt1blk.cm0tode(1, 17) = 5.0f;
    plt1blk.cmtode(2, 1) = 3.0f;
    scm2de();
    EXPECT_FLOAT_EQ(plt1blk.scale, c.scale) << c.isetup;
    EXPECT_EQ(plt1blk.cmtode(1, 1), plt1blk.scale);
    EXPECT_EQ(plt1blk.cmtode(2, 2), plt1blk.scale);
    EXPECT_EQ(plt1blk.cmtode(2, 1), 0.0f);
    EXPECT_EQ(plt1blk.cmtode(1, 2), 0.0f);
    for (int k = 1; k <= nsubplots; ++k) {
      EXPECT_EQ(plt1blk.cm0tode(1, k), 0.0f);
      EXPECT_EQ(plt1blk.cm0tode(2, k), 0.0f);
    }
  }
  EXPECT_NEAR(812.0f / 29.7f, 27.340f, 0.001f);
  EXPECT_NEAR(1148.0f / 29.7f, 38.653f, 0.001f);
}

TEST(QzLineWidth, FloorOfOnePixel) {
  Page pg(1, 574, 812, true);
  EXPECT_EQ(pg.p().line_width(), 1.0);  // 0.02 cm x 27.340 = 0.547
  intslinewidth(0.1f * 35.43307f);
  EXPECT_NEAR(pg.p().line_width(), 3.543307, 1e-5);
  intslinewidth(kNaN);
  EXPECT_EQ(pg.p().line_width(), 1.0);
}

TEST(QzFonts, SizeAndName) {
  {
    Page pg(1, 574, 812, true);  // scale 812 / 29.7
    EXPECT_NEAR(pg.p().font_size(), 10.936, 0.001);
    EXPECT_EQ(pg.p().font_name(), "Geneva");
    intstextsize(1.0f);
    EXPECT_NEAR(pg.p().font_size(), 21.872, 0.002);
  }
  {
    Page pg(3, 744, 812, true);  // 100 %
    EXPECT_NEAR(pg.p().font_size(), 14.173, 0.001);
    const char* names[17] = {"",
                             "Geneva",
                             "Helvetica-Bold",
                             "Helvetica-Oblique",
                             "Helvetica-BoldOblique",
                             "Times-Roman",
                             "Times-Bold",
                             "Times-Italic",
                             "Times-BoldItalic",
                             "Courier",
                             "Courier-Bold",
                             "Courier-Oblique",
                             "Courier-BoldOblique",
                             "Helvetica",
                             "Helvetica-Bold",
                             "Helvetica-Oblique",
                             "Helvetica-BoldOblique"};
    for (int f = 1; f <= 16; ++f) {
      plt2blk.textsize = 0.25f * static_cast<float>(f);
      intstextfont(f);
      EXPECT_EQ(pg.p().font_name(), names[f]) << f;
      EXPECT_NEAR(pg.p().font_size(), 28.346457 * 0.25 * f, 1e-3) << f;
    }
  }
}

TEST(QzPaths, ColourRuleOfLinesAndPolygons) {
  Page pg(3, 200, 200, true);
  float x[5], y[5];
  plt2blk.linecolor = 13;  // 100, 50, 0 percent
  x[0] = 10, y[0] = 190, x[1] = 190, y[1] = 190;
  deline(x, y, 2);
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().r, 1.0);
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().g, 0.5);
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().b, 0.0);
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().a, 1.0);

  // Filled polygon: interior in the fill colour, outline over it in the line colour.
  intslinewidth(4.0f);
  plt2blk.linecolor = 2;
  plt2blk.fillcolor = 4;
  plt2blk.fillstyle = 1;
  square(20, 20, 60, x, y);
  depolygon(x, y, 4);
  EXPECT_EQ(pg.p().pixel(50, 50), kBlue);
  EXPECT_EQ(pg.p().pixel(50, 20), kRed);
  EXPECT_EQ(pg.p().pixel(20, 50), kRed);
  EXPECT_EQ(pg.p().pixel(50, 10), kWhite);

  // Fill style 0: outline only; the fill colour is not touched.
  plt2blk.fillstyle = 0;
  plt2blk.fillcolor = 3;
  square(110, 20, 60, x, y);
  depolygon(x, y, 4);
  EXPECT_EQ(pg.p().pixel(140, 50), kWhite);
  EXPECT_EQ(pg.p().pixel(140, 20), kRed);
  EXPECT_DOUBLE_EQ(pg.p().fill_colour().b, 1.0);  // still the blue of the last fill

  // A polyline in the line colour; a single point is a segment of length zero.
  plt2blk.linecolor = 3;
  x[0] = 10, y[0] = 120, x[1] = 100, y[1] = 120, x[2] = 100, y[2] = 160;
  deline(x, y, 3);
  EXPECT_EQ(pg.p().pixel(50, 120), kGreen);
  EXPECT_EQ(pg.p().pixel(100, 140), kGreen);
  EXPECT_EQ(pg.p().pixel(50, 140), kWhite);
  deline(x, y, 1);
  EXPECT_TRUE(pg.p().ok());
}

TEST(QzPaths, BlackAndWhitePlotStaysBlackAcrossNewPages) {
  Page pg(3, 200, 200, false);
  plt2blk.linecolor = 2;
  plt2blk.fillcolor = 4;
  plt2blk.textcolor = 3;
  plt2blk.fillstyle = 1;
  float x[4], y[4];
  for (int page = 0; page < 2; ++page) {
    square(20, 20, 60, x, y);
    depolygon(x, y, 4);
    EXPECT_EQ(pg.p().pixel(50, 50), kBlack) << page;
    EXPECT_EQ(pg.p().pixel(50, 20), kBlack) << page;
    x[0] = 10, y[0] = 150, x[1] = 190, y[1] = 150;
    deline(x, y, 2);
    EXPECT_EQ(pg.p().pixel(100, 150), kBlack) << page;
    intstextsize(1.0f);
    detext2(110.0f, 100.0f, "WWW");
    EXPECT_FALSE(has_colour(pg.p(), kRed)) << page;
    EXPECT_FALSE(has_colour(pg.p(), kGreen)) << page;
    EXPECT_FALSE(has_colour(pg.p(), kBlue)) << page;
    intnewpage();
    EXPECT_TRUE(ink(pg.p()).empty()) << "the new page is white";
    EXPECT_DOUBLE_EQ(pg.p().fill_colour().r, 0.0) << "black again after the new page";
  }
}

TEST(QzPaths, NewPageKeepsColourWidthAndFont) {
  Page pg(3, 300, 200, true);
  intslinewidth(5.0f);
  intstextfont(9);
  plt2blk.textcolor = 3;
  detext2(10.0f, 10.0f, "x");  // fill colour now green
  intnewpage();
  EXPECT_EQ(pg.p().line_width(), 5.0);
  EXPECT_EQ(pg.p().font_name(), "Courier");
  EXPECT_DOUBLE_EQ(pg.p().fill_colour().g, 1.0);
  EXPECT_EQ(pg.p().pixel(150, 100), kWhite);
  // The bounds table of the new page.
  EXPECT_TRUE(has_block(pg.con.out.str(),
                        {dashes(43), " |           Domain|  Top|Botto| Left|Right|",
                         " |      Window Port|  44 | 244 |   0 | 300 |",
                         " | Quartz rectangle| 200 |   0 |   0 | 300 |", dashes(43)}))
      << pg.con.out.str();
}

TEST(QzPaths, NonFiniteCoordinatesAreNeverDrawn) {
  Page pg(3, 200, 100, true);
  plt2blk.linecolor = 2;
  intslinewidth(3.0f);
  // A polyline broken by a point that is not a number: both finite runs drawn.
  float x[5] = {10, 60, kNaN, 120, 190};
  float y[5] = {50, 50, 50, 50, 50};
  deline(x, y, 5);
  EXPECT_EQ(pg.p().pixel(30, 50), kRed);
  EXPECT_EQ(pg.p().pixel(90, 50), kWhite);
  EXPECT_EQ(pg.p().pixel(150, 50), kRed);
  // A polygon with such a vertex is not drawn at all, nor a text at such a point.
  float px[4], py[4];
  square(20, 70, 20, px, py);
  py[2] = std::numeric_limits<float>::infinity();
  depolygon(px, py, 4);
  EXPECT_EQ(pg.p().pixel(20, 80), kWhite);
  detext2(kNaN, 10.0f, "lost");
  detext2(10.0f, std::numeric_limits<float>::infinity(), "lost");
  plt2blk.just = 10;
  detext2(1e30f, 10.0f, "far");  // finite but far away: nothing visible, nothing broken
  // Everything after still draws.
  EXPECT_TRUE(pg.p().ok());
  square(150, 70, 20, px, py);
  plt2blk.fillcolor = 4;
  depolygon(px, py, 4);
  EXPECT_EQ(pg.p().pixel(160, 80), kBlue);
}

TEST(QzText, JustificationMovesTheBaseline) {
  // 100 % scale, text height 1 cm: H = 35.43307 pixels, font size 28.35.
  Page pg(3, 600, 300, true);
  intstextfont(9);
  intstextsize(1.0f);
  plt2blk.textsize = 1.0f;
  const float H = 35.43307f;
  Painter& p = pg.p();
  // The measured width of the text.
  p.set_text_drawing_mode(torvanik::window::TextMode::invisible);
  p.set_text_position(0, 0);
  p.show_text("HHHH");
  double w, dummy;
  p.text_position(w, dummy);
  p.set_text_drawing_mode(torvanik::window::TextMode::fill);
  ASSERT_GT(w, 40.0);

  plt2blk.just = 1;
  detext2(300.0f, 150.0f, "HHHH");
  const Box ref = ink(p);
  ASSERT_FALSE(ref.empty());
  intnewpage();

  struct Case {
    int just;
    double left, down;  // in widths and heights
  } cases[] = {{0, 0, 0},      {1, 0, 0},    {4, 0, 0},    {2, 0.5, 0},  {3, 1, 0},
               {5, 0, 0.5},    {8, 0, 0.5},  {6, 0.5, 0.5}, {7, 1, 0.5}, {9, 0, 1},
               {10, 0.5, 1},   {11, 1, 1},   {-1, 0, 0},   {-6, 0.5, 0.5}, {-11, 1, 1}};
  for (const auto& c : cases) {
    plt2blk.just = c.just;
    detext2(300.0f, 150.0f, "HHHH");
    const Box b = ink(p);
    EXPECT_NEAR(b.x0, ref.x0 - c.left * w, 1.0) << c.just;
    EXPECT_NEAR(b.y0, ref.y0 - c.down * H, 1.0) << c.just;
    EXPECT_EQ(b.x1 - b.x0, ref.x1 - ref.x0) << c.just;
    intnewpage();
  }
}

TEST(QzText, BlanksAroundTheTextByTheSignOfTheJustification) {
  Page pg(3, 600, 200, true);
  intstextfont(9);  // monospaced: a blank is as wide as a letter
  Painter& p = pg.p();
  p.set_text_drawing_mode(torvanik::window::TextMode::invisible);
  p.set_text_position(0, 0);
  p.show_text(" ");
  double blank, dummy;
  p.text_position(blank, dummy);
  p.set_text_drawing_mode(torvanik::window::TextMode::fill);

  plt2blk.just = -3;  // trimmed "Depth" ends at the anchor
  detext2(300.0f, 100.0f, "  Depth  ");
  const Box trimmed_box = ink(p);
  intnewpage();
  plt2blk.just = 3;  // the two trailing blanks count in the width
  detext2(300.0f, 100.0f, "  Depth  ");
  const Box whole_box = ink(p);
  intnewpage();
  EXPECT_NEAR(whole_box.x1, trimmed_box.x1 - 2 * blank, 1.0);

  plt2blk.just = -1;  // starts at the first letter
  detext2(300.0f, 100.0f, "  Depth");
  const Box l1 = ink(p);
  intnewpage();
  plt2blk.just = 1;  // the leading blanks shift it to the right
  detext2(300.0f, 100.0f, "  Depth");
  const Box l2 = ink(p);
  intnewpage();
  EXPECT_NEAR(l2.x0, l1.x0 + 2 * blank, 1.0);

  // All blank and empty texts draw nothing and break nothing.
  for (int j : {-2, 2}) {
    plt2blk.just = j;
    detext2(300.0f, 100.0f, "     ");
    detext2(300.0f, 100.0f, "");
  }
  EXPECT_TRUE(ink(p).empty());
  EXPECT_TRUE(p.ok());
}

TEST(QzText, DrawnUnrotatedInTheTextColour) {
  Page pg(3, 400, 200, true);
  plt2blk.textcolor = 3;
  plt2blk.linecolor = 2;
  intstextsize(1.0f);
  plt2blk.textangle = 0.0f;
  detext2(50.0f, 50.0f, "Wall");
  const Box flat = ink(pg.p());
  EXPECT_TRUE(has_colour(pg.p(), kGreen));
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().g, 1.0);
  EXPECT_DOUBLE_EQ(pg.p().fill_colour().g, 1.0);
  intnewpage();
  plt2blk.textangle = 90.0f;
  detext2(50.0f, 50.0f, "Wall");
  const Box turned = ink(pg.p());
  EXPECT_EQ(turned.x0, flat.x0);
  EXPECT_EQ(turned.x1, flat.x1);
  EXPECT_EQ(turned.y0, flat.y0);
  EXPECT_EQ(turned.y1, flat.y1);
  // The next line sets its own stroke colour again; the fill colour stays.
  float x[2] = {10, 390}, y[2] = {180, 180};
  deline(x, y, 2);
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().r, 1.0);
  EXPECT_DOUBLE_EQ(pg.p().stroke_colour().g, 0.0);
  EXPECT_DOUBLE_EQ(pg.p().fill_colour().g, 1.0);
  EXPECT_EQ(pg.p().pixel(200, 180), kRed);
}

TEST(QzText, OverlongAndNonAsciiTextsDoNotBreakLaterDrawing) {
  Page pg(3, 1400, 100, true);
  intstextfont(9);
  intstextsize(0.2f);  // small monospaced letters
  plt2blk.just = 1;
  Painter& p = pg.p();
  p.set_text_drawing_mode(torvanik::window::TextMode::invisible);
  p.set_text_position(0, 0);
  p.show_text("M");
  double adv, dummy;
  p.text_position(adv, dummy);
  p.set_text_drawing_mode(torvanik::window::TextMode::fill);

  // 250 characters: the first 199 are drawn.
  const std::string text = std::string(199, 'M') + std::string(51, 'W');
  detext2(0.0f, 50.0f, text);
  Box b = ink(p);
  EXPECT_LE(b.x1, 199 * adv + 1);
  EXPECT_GE(b.x1, 198 * adv);
  intnewpage();
  // The same with two-byte characters: cut by characters, not bytes.
  std::string accented;
  for (int i = 0; i < 250; ++i) accented += "\xC3\x89";  // E acute
  plt2blk.just = 3;
  detext2(1300.0f, 50.0f, accented);
  b = ink(p);
  EXPECT_GE(b.x0, 1300 - 199 * adv - 1);
  EXPECT_LE(b.x0, 1300 - 198 * adv);
  intnewpage();

  // Bytes that are not UTF-8, then more drawing.
  plt2blk.just = 2;
  detext2(700.0f, 50.0f, "caf\xE9 \xFF\xFE\x80 \xC3");
  EXPECT_FALSE(ink(p).empty());
  plt2blk.linecolor = 4;
  float x[2] = {0, 1399}, y[2] = {90, 90};
  deline(x, y, 2);
  EXPECT_EQ(p.pixel(700, 90), kBlue);
  EXPECT_TRUE(p.ok());
}

TEST(QzText, TestPageOfEveryFontJustificationAndColour) {
  // One page holding every font, every justification and every colour; a few
  // pixels are checked and the page can be kept as a picture.
  Page pg(4, 1052, 744, true);
  Painter& p = pg.p();
  const float cm = plt1blk.scale;
  for (int f = 1; f <= 16; ++f) {
    intstextfont(f);
    plt2blk.textcolor = f % 18 + 1;
    plt2blk.just = 1;
    detext2(1.0f * cm, (20.0f - 1.1f * static_cast<float>(f)) * cm, "Font sample 0123 \xC3\xA9");
  }
  intstextfont(13);
  for (int j = -11; j <= 11; ++j) {
    plt2blk.just = j;
    plt2blk.textcolor = 1;
    const float xa = 14.0f * cm + static_cast<float>((j + 11) % 4) * 4.0f * cm;
    const float ya = (19.0f - static_cast<float>((j + 11) / 4) * 2.8f) * cm;
    detext2(xa, ya, "  Just  ");
  }
  for (int c = 0; c <= 18; ++c) {
    plt2blk.fillcolor = c;
    plt2blk.linecolor = 1;
    plt2blk.fillstyle = 1;
    float x[4], y[4];
    square((1.0f + 1.5f * static_cast<float>(c)) * cm, 0.5f * cm, cm, x, y);
    depolygon(x, y, 4);
  }
  // Colour 4 (blue) square: interior blue; colour 2: red; around it white.
  EXPECT_EQ(p.pixel(static_cast<int>((1.0f + 1.5f * 4 + 0.5f) * cm), static_cast<int>(cm)), kBlue);
  EXPECT_EQ(p.pixel(static_cast<int>((1.0f + 1.5f * 2 + 0.5f) * cm), static_cast<int>(cm)), kRed);
  EXPECT_EQ(p.pixel(static_cast<int>(28.0f * cm), static_cast<int>(0.2f * cm)), kWhite);
  EXPECT_EQ(p.pixel(static_cast<int>((1.0f + 1.5f * 4) * cm), static_cast<int>(cm)), kBlack);
  EXPECT_TRUE(has_colour(p, kGreen));  // texts of font 2 in colour 3
  if (const char* dir = std::getenv("QZ_TEST_PNG_DIR")) {
    EXPECT_TRUE(p.write_png(std::string(dir) + "/qz_test_page.png"));
  }
}
