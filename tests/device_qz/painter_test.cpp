// The Cairo half of the window layer, without a display.
#include "platform/window/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ink_box.h"

using namespace torvanik::window;
using qztest::Box;
using qztest::ink;

namespace {
// pixel() returns a colour as 0xRRGGBB, and opaque pixels read back with the top byte zero, since
// the tests compare it with these values.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

// True when some pixel in the box [x0,x1] x [y0,y1] (y upwards) has the colour.
bool any_pixel(const Painter& p, int x0, int y0, int x1, int y1, std::uint32_t c) {
  // Both bounds are inclusive, so the box 48..52 by 19..21 looks at 5 by 3, that is 15 pixels. It
  // is used where a one-pixel line may land on either of two rows.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (p.pixel(x, y) == c) return true;
  // An empty box, with x0 greater than x1 or y0 greater than y1, looks at no pixel.
  return false;
}
}  // namespace

// The expected outputs show the mending rule. A byte that starts no valid sequence reads as
// Latin-1 when it is 0xA0 or above (0xE9 becomes é, 0xC0 becomes À). Bytes 0x80 to 0x9F and the
// zero byte become U+FFFD. So an overlong or surrogate sequence is mended byte by byte.
TEST(Utf8Text, KeepsValidTextAndMendsTheRest) {
  struct Case {
    std::string in;
    // The limit counts characters, not bytes. Three 2-byte é cut at 2 give 4 bytes, a 4-byte
    // character under a limit of 1 is kept whole, and 0 gives empty text.
    int max;
    std::string out;
  } cases[] = {
      {"Depth", 199, "Depth"},
      {"", 199, ""},
      {"Forage \xC3\xA9t\xC3\xA9", 199, "Forage \xC3\xA9t\xC3\xA9"},  // valid UTF-8 kept
      {"caf\xE9", 199, "caf\xC3\xA9"},                                // Latin-1 byte
      {"a\x80z", 199, "a\xEF\xBF\xBDz"},                              // stray continuation
      {"a\xC3", 199, "a\xC3\x83"},                                    // cut sequence at the end
      {"\xC0\xAF", 199, "\xC3\x80\xC2\xAF"},                          // overlong form refused
      {"\xED\xA0\x80", 199, "\xC3\xAD\xC2\xA0\xEF\xBF\xBD"},          // surrogate refused
      {std::string("a\0b", 3), 199,
       "a\xEF\xBF\xBD"
       "b"},                                                // zero byte
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},  // cut by characters
      {"\xF0\x9F\x98\x80xyz", 1, "\xF0\x9F\x98\x80"},       // a 4-byte character whole
      {"abc", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_text(c.in, c.max), c.out) << c.in;
  }
}

TEST(Utf8Text, LongTextCutAtTheLimitWithoutSplitting) {
  std::string s;
  // These are 250 characters in 375 bytes. The first 199 are 100 x and 99 é, which is 298 bytes,
  // so a limit taken as bytes would give a different length.
  for (int i = 0; i < 250; ++i) s += (i % 2) ? "\xC3\xA9" : "x";
  const std::string out = utf8_text(s, 199);
  EXPECT_EQ(utf8_length(out), 199);
  // Only text that ends on a whole character comes back unchanged. A trailing half of é would be
  // mended into other bytes.
  EXPECT_EQ(out, utf8_text(out, 1000));  // valid: unchanged by a second pass
}

// A name splits at its hyphen into family and style. Bold, Italic and Oblique are read apart, and
// Roman is the plain style.
TEST(FontChoice, SplitsTheDeviceNames) {
  struct Case {
    const char* name;
    const char* family;
    bool bold, italic, oblique;
  } cases[] = {
      {"Geneva", "Geneva", false, false, false},
      {"Helvetica", "Helvetica", false, false, false},
      {"Helvetica-Bold", "Helvetica", true, false, false},
      {"Helvetica-Oblique", "Helvetica", false, false, true},
      {"Helvetica-BoldOblique", "Helvetica", true, false, true},
      {"Times-Roman", "Times", false, false, false},
      {"Times-BoldItalic", "Times", true, true, false},
      {"Courier-BoldOblique", "Courier", true, false, true},
  };
  for (const auto& c : cases) {
    const FontChoice f = font_choice(c.name);
    EXPECT_EQ(f.family, c.family) << c.name;
    EXPECT_EQ(f.bold, c.bold) << c.name;
    EXPECT_EQ(f.italic, c.italic) << c.name;
    EXPECT_EQ(f.oblique, c.oblique) << c.name;
  }
}

// The page is white and both colours are black at full alpha. Only some channels are checked here.
TEST(Painter, StartsWhiteWithBlackColoursAndOnePixelLines) {
  Painter p(40, 30);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.pixel(0, 0), kWhite);
  EXPECT_EQ(p.pixel(39, 29), kWhite);
  EXPECT_EQ(p.stroke_colour().r, 0.0);
  EXPECT_EQ(p.fill_colour().g, 0.0);
  EXPECT_EQ(p.fill_colour().a, 1.0);
  EXPECT_EQ(p.line_width(), 1.0);
}

// pixel() takes y upwards, as the drawing calls do. With antialiasing off, fill_rect(0, 0, 10, 5)
// covers x 0 to 9 and y 0 to 4.
TEST(Painter, OriginAtLowerLeftYUpwards) {
  Painter p(100, 80);
  p.set_antialias(false);
  p.set_fill_rgb(1, 0, 0, 1);
  p.fill_rect(0, 0, 10, 5);  // lower left corner
  EXPECT_EQ(p.pixel(0, 0), kRed);
  EXPECT_EQ(p.pixel(9, 4), kRed);
  // The far edges are exclusive: x = 10 and y = 5 stay white.
  EXPECT_EQ(p.pixel(10, 0), kWhite);
  EXPECT_EQ(p.pixel(0, 5), kWhite);
  EXPECT_EQ(p.pixel(0, 79), kWhite);
}

// The fill is drawn before the stroke, so the outline covers the fill's edge.
TEST(Painter, StrokeAndFillColoursApart) {
  Painter p(100, 100);
  p.set_antialias(false);
  p.set_stroke_rgb(0, 0, 1, 1);
  p.set_fill_rgb(1, 0, 0, 1);
  p.set_line_width(4);
  p.begin_path();
  p.move_to(20, 20);
  p.line_to(80, 20);
  p.line_to(80, 80);
  p.line_to(20, 80);
  p.close_path();
  p.draw_path(PathMode::fill_stroke);
  EXPECT_EQ(p.pixel(50, 50), kRed);   // interior in the fill colour
  EXPECT_EQ(p.pixel(50, 20), kBlue);  // outline over the fill in the stroke colour
  // A width of 4 centred on y = 20 reaches y = 18 but not y = 15.
  EXPECT_EQ(p.pixel(50, 18), kBlue);  // half the width outside
  EXPECT_EQ(p.pixel(50, 15), kWhite);
  EXPECT_EQ(p.pixel(10, 10), kWhite);

  // Stroke only: the interior stays as it was.
  Painter q(100, 100);
  q.set_antialias(false);
  q.set_fill_rgb(1, 0, 0, 1);
  q.begin_path();
  q.move_to(20, 20);
  q.line_to(80, 20);
  q.line_to(80, 80);
  q.close_path();
  q.draw_path(PathMode::stroke);
  // (70, 30) lies inside the triangle, below its diagonal y = x, yet stays white because only the
  // outline is drawn.
  EXPECT_EQ(q.pixel(70, 30), kWhite);
  EXPECT_TRUE(any_pixel(q, 48, 19, 52, 21, kBlack));
}

TEST(Painter, NonZeroAndEvenOddFill) {
  // A path that runs twice around the same square: non-zero fills it, even-odd not.
  for (PathMode m : {PathMode::fill, PathMode::eofill}) {
    Painter p(60, 60);
    p.set_antialias(false);
    p.begin_path();
    // Both rounds run the same way, so the inside has winding number 2. Non-zero fills it in the
    // default black, while even-odd counts two crossings and leaves it white.
    for (int k = 0; k < 2; ++k) {
      p.move_to(10, 10);
      p.line_to(50, 10);
      p.line_to(50, 50);
      p.line_to(10, 50);
      p.close_path();
    }
    p.draw_path(m);
    EXPECT_EQ(p.pixel(30, 30), m == PathMode::fill ? kBlack : kWhite);
  }
}

// NaN and infinite coordinates, widths and font sizes go to every kind of call. The painter must
// stay ok, and a later fill must still land.
TEST(Painter, NonFiniteValuesNeverBreakLaterDrawing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Painter p(60, 60);
  p.set_antialias(false);
  p.begin_path();
  p.move_to(nan, 5);
  p.line_to(inf, 5);
  p.stroke_path();
  p.set_line_width(nan);
  p.set_font_size(0.0);  // no usable font: texts are skipped
  p.show_text("x");
  p.set_font_size(nan);
  p.show_text_at_point(nan, 3, "x");
  p.fill_rect(nan, 0, 5, 5);
  p.clear_rect(0, inf, 5, 5);
  EXPECT_TRUE(p.ok());
  // The NaN width is refused, and the width set before, 1, stays.
  EXPECT_EQ(p.line_width(), 1.0);
  p.set_fill_rgb(0, 0, 1, 1);
  p.fill_rect(0, 0, 10, 10);
  EXPECT_EQ(p.pixel(5, 5), kBlue);
}

TEST(Painter, InvalidTextBytesNeverBreakLaterDrawing) {
  Painter p(200, 60);
  p.set_antialias(false);
  p.select_font("Helvetica", 20);
  p.show_text_at_point(5, 30, "bad \xFF\xFE\x80 bytes \xC3");
  EXPECT_TRUE(p.ok());
  p.set_fill_rgb(0, 0, 1, 1);
  p.fill_rect(150, 0, 10, 10);
  EXPECT_EQ(p.pixel(155, 5), kBlue);
}

// Invisible mode moves the text position as drawn text would, but puts no ink on the page.
TEST(Painter, TextPositionMovesByTheWidth) {
  Painter p(300, 60);
  p.select_font("Courier", 20);  // monospaced: every character has the same advance
  p.set_text_drawing_mode(TextMode::invisible);
  p.set_text_position(0, 0);
  p.show_text("MMMM");
  double x4, y4;
  p.text_position(x4, y4);
  p.set_text_position(10, 7);
  p.show_text("MM");
  double x2, y2;
  p.text_position(x2, y2);
  EXPECT_GT(x4, 20.0);
  // With equal advances, two M take half the width of four, within half a pixel. y stays where it
  // was set, since the text runs along the baseline.
  EXPECT_NEAR(x2 - 10.0, x4 / 2.0, 0.5);
  EXPECT_EQ(y2, 7.0);
  EXPECT_EQ(y4, 0.0);
  EXPECT_TRUE(ink(p).empty());  // invisible mode draws nothing

  // Filled text stands upright above its baseline, starting at the point.
  p.set_text_drawing_mode(TextMode::fill);
  // The ink of "T" at (20, 20) starts at the point, allowing a pixel of antialiasing, and reaches
  // past y = 30. So it rises above the baseline instead of hanging below it.
  p.show_text_at_point(20, 20, "T");
  const Box b = ink(p);
  ASSERT_FALSE(b.empty());
  EXPECT_GE(b.y0, 19);
  EXPECT_GT(b.y1, 30);
  EXPECT_GE(b.x0, 19);
}

// The fill between save and restore must not leak its colour or width past restore_state.
TEST(Painter, SaveAndRestoreKeepColoursAndWidth) {
  Painter p(20, 20);
  p.set_fill_rgb(0.5, 0.25, 0, 1);
  p.set_line_width(3);
  p.save_state();
  p.set_fill_rgb(1, 1, 1, 1);
  p.set_line_width(7);
  p.fill_rect(0, 0, 20, 20);
  p.restore_state();
  EXPECT_EQ(p.fill_colour().r, 0.5);
  EXPECT_EQ(p.fill_colour().g, 0.25);
  EXPECT_EQ(p.line_width(), 3.0);
}

// clear_rect runs between line_to and stroke_path, and the line built before it must still be
// stroked.
TEST(Painter, ClearRectKeepsThePendingPath) {
  Painter p(40, 40);
  p.set_antialias(false);
  p.begin_path();
  p.move_to(5, 20);
  p.line_to(35, 20);
  p.clear_rect(0, 0, 40, 10);
  p.stroke_path();
  EXPECT_TRUE(any_pixel(p, 18, 19, 22, 21, kBlack));
  EXPECT_EQ(p.pixel(20, 5), kBlack);  // cleared: the image has no transparency
  EXPECT_EQ(p.pixel(20, 35), kWhite);
}

namespace {
// The image's pixels (y downwards, as the window shows them).
std::vector<std::uint32_t> pixels_of(Painter& p) {
  // Rows are read from the top (y = height - 1) down. So v[y * width + x] counts y downwards, the
  // order the damage check indexes by.
  std::vector<std::uint32_t> v;
  for (int y = p.height() - 1; y >= 0; --y)
    for (int x = 0; x < p.width(); ++x) v.push_back(p.pixel(x, y));
  return v;
}
}  // namespace

// Antialiasing is left on, so the partly covered edge pixels of each stroke and glyph must also
// lie in marked tiles.
TEST(PainterDamage, EveryChangedPixelLiesInAMarkedTile) {
  // Each drawing call on a page that already holds some drawing: every pixel it changed
  // must be in a tile it marked, or the window would keep the old pixel.
  struct Case {
    const char* what;
    void (*draw)(Painter&);
  } cases[] = {
      {"thin stroke",
       [](Painter& p) {
         p.begin_path();
         p.move_to(10.3, 20.7);
         p.line_to(180.2, 90.1);
         p.stroke_path();
       }},
      {"thick mitred zigzag",
       [](Painter& p) {
         p.set_line_width(6.0);
         p.begin_path();
         p.move_to(40, 40);
         p.line_to(60, 140);
         p.line_to(80, 40);
         p.line_to(100, 140);
         p.stroke_path();
       }},
      {"even-odd fill and stroke",
       [](Painter& p) {
         p.set_fill_rgb(1, 0, 0, 1);
         p.begin_path();
         p.move_to(20, 20);
         p.line_to(150, 30);
         p.line_to(90, 140);
         p.close_path();
         p.draw_path(PathMode::eofill_stroke);
       }},
      {"filled rectangle",
       [](Painter& p) {
         p.set_fill_rgb(0, 0, 1, 1);
         p.fill_rect(33.5, 47.25, 61.0, 12.5);
       }},
      {"cleared rectangle", [](Painter& p) { p.clear_rect(5, 5, 190, 140); }},
      {"upright text",
       [](Painter& p) {
         p.select_font("Helvetica", 18);
         p.show_text_at_point(12, 60, "Depth (m) gyQ");
       }},
      {"bold oblique text, then more at the moved position",
       [](Painter& p) {
         p.select_font("Times-BoldItalic", 24);
         p.show_text_at_point(30, 100, "Caliper ");
         p.show_text("ARK \xC3\xA9");
       }},
      // Cairo's fixed point wraps round about 2^23 pixels away: what is placed 2^24
      // pixels off the page lands on it.
      {"rectangle 2^24 pixels off the page",
       [](Painter& p) {
         p.set_fill_rgb(0, 0.6, 0, 1);
         p.fill_rect(33.5 + 16777216.0, 47.25, 61.0, 12.5);
       }},
      {"text 2^24 pixels off the page",
       [](Painter& p) {
         p.select_font("Helvetica", 18);
         p.show_text_at_point(12 + 16777216.0, 60, "Depth (m) gyQ");
       }},
      {"a stroke leaving the image",
       [](Painter& p) {
         p.set_line_width(3);
         p.begin_path();
         p.move_to(-50, 75);
         p.line_to(250, 160);
         p.stroke_path();
       }},
  };
  for (const Case& c : cases) {
    Painter p(200, 150);
    p.set_fill_rgb(0.5, 0.5, 0.5, 1);
    p.fill_rect(0, 0, 100, 150);  // half the page grey: changes show on either half
    // Damage is cleared after the grey half is drawn, so only the case's own call can mark tiles.
    p.damage().clear();
    const std::vector<std::uint32_t> before = pixels_of(p);
    c.draw(p);
    const std::vector<std::uint32_t> after = pixels_of(p);
    int changed = 0;
    for (int y = 0; y < p.height(); ++y) {
      for (int x = 0; x < p.width(); ++x) {
        // y here counts downwards, as pixels_of reads, and tiles are taken as x / kSize and y /
        // kSize on that grid.
        const std::size_t i = static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x);
        if (before[i] == after[i]) continue;
        ++changed;
        ASSERT_TRUE(p.damage().marked(x / TileMap::kSize, y / TileMap::kSize))
            << c.what << ": pixel " << x << "," << y << " changed in an unmarked tile";
      }
    }
    // A case that changed nothing would pass the tile check without testing it.
    EXPECT_GT(changed, 0) << c.what << " drew nothing";
  }
}

// Neither a text position moved in invisible mode nor a bare move_to changes a pixel. So neither
// may mark a tile, or the window would redraw tiles for nothing.
TEST(PainterDamage, InvisibleTextAndMovesMarkNothing) {
  Painter p(200, 150);
  p.damage().clear();
  p.set_text_drawing_mode(TextMode::invisible);
  p.show_text_at_point(10, 10, "moves only");
  p.begin_path();
  p.move_to(50, 50);
  EXPECT_FALSE(p.damage().any());
}
