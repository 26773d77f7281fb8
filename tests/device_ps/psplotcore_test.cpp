// The device under the real plot core: a plot opened, drawn with every symbol
// type, lines, polygons and texts, paged, closed and opened again as "Next_plot".
#include <string>

#include "console/iocom.h"
#include "device_ps/psdevice.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/plotopen.h"
#include "plot/plt2blk.h"
#include "plot/primitives.h"
#include "plot/subplots.h"
#include "plot/symbols.h"
#include "plot/transforms.h"
#include "ps_fixture.h"

namespace fs = std::filesystem;
using namespace torvanik;
using namespace pstest;

class PsPlotCore : public PsTest {
 protected:
  void TearDown() override {
    iocom.lplotopen = 0;
    PsTest::TearDown();
  }
};

TEST_F(PsPlotCore, SymbolsLinesTextsAndPages) {
  splotscaling(5);
  splotattributes(5);
  // Answers: default settings, file name; new page (0); close and open a new plot
  // (1), its Return, default settings, file name; the final Return.
  type("\n\n0\n1\n\n\n\n\n");
  std::string name = "symbols.ps";
  plinit(name, 2);
  ASSERT_TRUE(intplopened());
  ASSERT_EQ(iocom.lplotopen, 1);
  // User units of subplot 1: centimetres on the page.
  float x0 = 0, y0 = 0, xx = 1, xy = 0, yx = 0, yy = 1;
  sus2cm1(x0, y0, xx, xy, yx, yy, 1);

  // The symbol types, hollow on the left half of each cell, filled on the right.
  const int types[24] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                         20, 21, 22, 23, 40, 99};
  int just = -1;
  stextalign(just, 1);
  float h = 0.3f;
  stextsize(h, 1);
  for (int k = 0; k < 24; ++k) {
    const float x = 2.0f + 4.5f * static_cast<float>(k % 4);
    const float y = 26.0f - 2.0f * static_cast<float>(k / 4);
    int t = types[k];
    ssymboltype(t, 1);
    float xs[1] = {x};
    float ys[1] = {y};
    ussymbol(xs, ys, 1);
    t = -types[k];
    ssymboltype(t, 1);
    xs[0] = x + 1.0f;
    ussymbol(xs, ys, 1);
    ustext2(x + 1.8f, y - 0.1f, "type " + std::to_string(types[k]));
  }
  // A line and a polygon in user units.
  float lx[4] = {2, 6, 10, 14};
  float ly[4] = {12, 10, 12, 10};
  int c = 2;
  slinecolor(c, 1);
  usline(lx, ly, 4);
  int fc = 5;
  sfillcolor(fc, 1);
  float px[4] = {15, 19, 19, 15};
  float py[4] = {9, 9, 12, 12};
  uspolygon(px, py, 4);

  newpage();  // 0: a new page
  float angle = 90;
  stextangle(angle, 1);
  cmtext2(10, 5, "page 2, turned");
  newpage();  // 1: the plot is closed and "Next_plot" opened
  ASSERT_TRUE(intplopened());
  cmtext2(3, 3, "Next plot");
  plend();
  EXPECT_FALSE(intplopened());
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "every answer line read";

  expect_valid_ps(work_ / "symbols.ps", 2);
  expect_valid_ps(work_ / "Next_plot", 1);
  const std::string text = slurp("symbols.ps");
  EXPECT_EQ(text, slurp(golden_dir() / "symbols.ps"));
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find('*'), std::string::npos);
  if (const char* keep = std::getenv("TORVANIK_PS_KEEP")) {
    fs::copy_file(work_ / "symbols.ps", fs::path(keep) / "symbols.ps",
                  fs::copy_options::overwrite_existing);
  }
}
