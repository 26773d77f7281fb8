// The "MULTIPLE PLOTS LAYOUT" menu at every output level, and the orientation
// question acting on the layout only when its answer changes the page.
#include <string>

#include "plot/plt1blk.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "wellplot_fixture.h"

using namespace torvanik;
using torvanik::welltest::WellPlotTest;

TEST_F(WellPlotTest, MenuScalingFrameAndPicturesDoNotWaitForTheOutputLevels) {
  swellplot(5);
  iocom.lwito[2] = 0;
  iocom.lwito[3] = 0;
  out.str("");
  typed("10\n99\n50\n99\n");
  swellplot(2);
  for (const char* s : {"MULTIPLE PLOTS LAYOUT", "Landscape(T)/Portrait(F)...11 T",
                        "SUBPLOTS LAYOUT", "subplot nb maxi =  28", " 6 boxes for stats",
                        "|  | 28  |  | 27  |  | 26  |  |"})
    EXPECT_TRUE(says(s)) << s;
  EXPECT_EQ(unread(), "");
}

TEST_F(WellPlotTest, OrientationResetsTheSubplotsOnlyWhenItChanges) {
  swellplot(5);
  // An edited subplot 9, then the same orientation answered: the edit stays.
  int k = 9;
  ssubplot(k, 1);
  float a = 1, b = 1, c = 7, d = 7, e = 0, f = 1, g = 0, h = 1;
  int iso = 0;
  sus2cm3(a, b, c, d, e, f, g, h, iso, 1);
  typed("11\n1\n99\n");
  swellplot(2);
  EXPECT_TRUE(wellplot.landscape);
  EXPECT_EQ(plt1blk.cmaxlength(1, 9), 7.0f);
  EXPECT_EQ(plt1blk.isub, 9);
  // Portrait: every subplot laid out again, 28 current.
  typed("11\n0\n99\n");
  swellplot(2);
  EXPECT_FALSE(wellplot.landscape);
  EXPECT_FLOAT_EQ(plt1blk.cmaxlength(1, 9), 1.8f);
  EXPECT_FLOAT_EQ(plt1blk.cmaxlength(2, 9), 24.0f);
  EXPECT_EQ(plt1blk.isub, 28);
  EXPECT_TRUE(says("Landscape(T)/Portrait(F)...11 F"));
}
