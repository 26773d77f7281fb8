// A whole test page written through the device entries, compared byte for byte with
// its golden file, and accepted by Ghostscript.
#include <cstdio>
#include <string>

#include "console/iocom.h"
#include "device_ps/psdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "ps_fixture.h"

namespace fs = std::filesystem;
using namespace torvanik;
using namespace pstest;

namespace {

float pt(float cm) { return cm * 28.35f; }

// A small cross centred on a point given in cm.
void cross(float xcm, float ycm) {
  const float x1[2] = {pt(xcm) - 4, pt(xcm) + 4};
  const float y1[2] = {pt(ycm), pt(ycm)};
  deline(x1, y1, 2);
  const float x2[2] = {pt(xcm), pt(xcm)};
  const float y2[2] = {pt(ycm) - 4, pt(ycm) + 4};
  deline(x2, y2, 2);
}

void text_at(float xcm, float ycm, int just, float angle, const std::string& text) {
  plt2blk.just = just;
  plt2blk.textangle = angle;
  cross(xcm, ycm);
  detext2(pt(xcm), pt(ycm), text);
}

void draw_test_page() {
  // Title.
  intstextfont(2);
  intstextsize(0.6f);
  plt2blk.textcolor = 4;
  text_at(10.5f, 28.0f, -2, 0, "torvanik PostScript test page");
  plt2blk.textcolor = 1;

  // The nine justifications, with blanks around the text that the negative codes drop.
  intstextfont(1);
  intstextsize(0.4f);
  const int codes[9] = {1, -2, 3, -5, 6, -7, 9, -10, 11};
  const float xs[3] = {4.0f, 10.5f, 17.0f};
  const float ys[3] = {25.5f, 24.0f, 22.5f};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int j = codes[3 * r + c];
      text_at(xs[c], ys[r], j, 0, " just " + std::to_string(j) + " ");
    }
  }

  // The angles 0, 90 and -30, anchored by the middle of their left end.
  plt2blk.textcolor = 2;
  text_at(1.5f, 18.5f, 5, 0, "angle 0");
  text_at(4.5f, 12.5f, 5, 90, "angle 90");
  text_at(1.0f, 12.0f, 5, -30, "angle -30");
  plt2blk.textcolor = 1;

  // The sixteen fonts.
  intstextsize(0.45f);
  for (int k = 1; k <= 16; ++k) {
    intstextfont(k);
    text_at(9.0f, 20.5f - 0.7f * static_cast<float>(k - 1), -1, 0,
            "font " + std::to_string(k) + ": AaBbGg 0123 (x)");
  }

  // A tiny text height and the string escapes.
  intstextfont(9);
  intstextsize(0.02f);
  text_at(2.0f, 9.0f, -1, 0, "tiny");
  intstextsize(0.35f);
  text_at(2.0f, 8.0f, -1, 0, "escapes: f(x) = (a\\b");

  // A polyline, a filled and a hollow polygon.
  intslinewidth(pt(0.05f));
  plt2blk.linecolor = 2;
  const float zx[6] = {pt(2), pt(4), pt(6), pt(8), pt(10), pt(12)};
  const float zy[6] = {pt(3), pt(6), pt(3), pt(6), pt(3), pt(6)};
  deline(zx, zy, 6);
  plt2blk.linecolor = 1;
  plt2blk.fillstyle = 1;
  plt2blk.fillcolor = 5;
  const float px[5] = {pt(13), pt(16), pt(17), pt(15), pt(13)};
  const float py[5] = {pt(3), pt(3), pt(5), pt(7), pt(6)};
  depolygon(px, py, 5);
  plt2blk.fillstyle = 0;
  plt2blk.linecolor = 4;
  const float hx[3] = {pt(14), pt(18), pt(18)};
  const float hy[3] = {pt(8), pt(8), pt(11)};
  depolygon(hx, hy, 3);
}

}  // namespace

class PsPage : public PsTest {};

TEST_F(PsPage, GoldenTestPage) {
  open_plot("testpage.ps");
  draw_test_page();
  intnewpage();
  // Page 2 keeps the line width, the font and the colour of page 1.
  plt2blk.linecolor = 4;
  const float x[2] = {pt(2), pt(19)};
  const float y[2] = {pt(2), pt(27)};
  deline(x, y, 2);
  plt2blk.just = -1;
  plt2blk.textangle = 0;
  detext2(pt(2), pt(28), "page 2");
  close_plot();
  const std::string got = slurp("testpage.ps");
  EXPECT_EQ(got, slurp(golden_dir() / "testpage.ps"));
  expect_valid_ps(work_ / "testpage.ps", 2);
  if (const char* keep = std::getenv("TORVANIK_PS_KEEP")) {
    fs::copy_file(work_ / "testpage.ps", fs::path(keep) / "testpage.ps",
                  fs::copy_options::overwrite_existing);
  }
}

// Landscape set-ups: a frame drawn 1 cm inside the long-side-first page lands 1 cm
// inside the upright sheet, turned (Ghostscript's bounding box of the page).
TEST_F(PsPage, LandscapeDrawingLandsOnTheSheet) {
  struct Case {
    int isize;
    float wcm, hcm;  // the landscape page in cm (long side first)
    int sheet_w;     // upright sheet width in points
  } cases[] = {{3, 29.7f, 21.0f, 595}, {4, 27.94f, 21.59f, 612}};
  for (const auto& c : cases) {
    spit("nurex9_ini.txt", std::to_string(c.isize) + "\n");
    open_plot("land.ps");
    plt2blk.fillstyle = 0;
    const float x[4] = {pt(1), pt(c.wcm - 1), pt(c.wcm - 1), pt(1)};
    const float y[4] = {pt(1), pt(1), pt(c.hcm - 1), pt(c.hcm - 1)};
    depolygon(x, y, 4);
    plt2blk.just = -1;
    detext2(pt(2), pt(2), "landscape");
    close_plot();
    expect_valid_ps(work_ / "land.ps", 1);
    FILE* p = popen("timeout 60 gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox land.ps 2>&1", "r");
    ASSERT_NE(p, nullptr);
    char buf[256];
    float x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    while (fgets(buf, sizeof buf, p)) {
      std::sscanf(buf, "%%%%HiResBoundingBox: %f %f %f %f", &x0, &y0, &x1, &y1);
    }
    pclose(p);
    // Upright sheet: x' = sheet width - y, y' = x (the line width adds a little).
    EXPECT_NEAR(x0, static_cast<float>(c.sheet_w) - pt(c.hcm - 1), 1.0f) << c.isize;
    EXPECT_NEAR(x1, static_cast<float>(c.sheet_w) - pt(1), 1.0f) << c.isize;
    EXPECT_NEAR(y0, pt(1), 1.0f) << c.isize;
    EXPECT_NEAR(y1, pt(c.wcm - 1), 1.0f) << c.isize;
    if (const char* keep = std::getenv("TORVANIK_PS_KEEP")) {
      fs::copy_file(work_ / "land.ps", fs::path(keep) / ("land" + std::to_string(c.isize) + ".ps"),
                    fs::copy_options::overwrite_existing);
    }
  }
}
