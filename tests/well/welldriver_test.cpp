// What the drivers of the well data menus share about unknown values (not finite numbers):
// the one reader of a row's depth, the depth window and the rows of unknown Depth it
// holds, the turn index of an azimuth, and an unknown AzCmax read from the file.
#include "well/welldriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "console_capture.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well_records.h"

using namespace torvanik;
using namespace torvanik::testsupport;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class WellDriver : public ::testing::Test {
 protected:
  ConsoleCapture con;
  void SetUp() override { iocom.lpause = 0; }
  // A type-200 data set of the given depths (the other variables 0).
  static void depths(const std::vector<float>& z) {
    fresh_welldat(200);
    const int n = static_cast<int>(z.size());
    for (int i = 1; i <= n; ++i) {
      for (int k = 1; k <= welldat.nvar; ++k) welldat.rwd1(i, welldat.jcol[k]) = 0.0f;
      welldat.rwd1(i, welldat.jcol[welldat.islot[islot_depth]]) = z[i - 1];
    }
    loaded_welldat(n, "t", "t.txt");
  }
};

TEST_F(WellDriver, RowDepthOnlyWhereKnown) {
  depths({100, kNaN, kInf, -kInf, 3.4e38f, -7.5f});
  const std::optional<float> none;
  EXPECT_EQ(wellrowdepth(1), std::optional<float>(100.0f));
  EXPECT_EQ(wellrowdepth(2), none);
  EXPECT_EQ(wellrowdepth(3), none);
  EXPECT_EQ(wellrowdepth(4), none);
  EXPECT_EQ(wellrowdepth(5), std::optional<float>(3.4e38f));
  EXPECT_EQ(wellrowdepth(6), std::optional<float>(-7.5f));
  // No row of the data set: before the first, after the last, beyond the capacity.
  welldat.rwd1(7, welldat.jcol[welldat.islot[islot_depth]]) = 50.0f;
  EXPECT_EQ(wellrowdepth(0), none);
  EXPECT_EQ(wellrowdepth(7), none);
  EXPECT_EQ(wellrowdepth(-1), none);
  EXPECT_EQ(wellrowdepth(nwdrows + 1), none);
  // A type without variables has no Depth.
  fresh_welldat(0);
  welldat.ndat = 1;
  EXPECT_EQ(wellrowdepth(1), none);
  EXPECT_FALSE(wellrowplaced(1));
}

TEST_F(WellDriver, FirstKnownDepthInEitherDirection) {
  depths({kNaN, 10, kInf, 30, -kInf});
  EXPECT_EQ(wellfirstdepth(1, 5, 1), std::optional<float>(10.0f));
  EXPECT_EQ(wellfirstdepth(5, 1, -1), std::optional<float>(30.0f));
  EXPECT_EQ(wellfirstdepth(3, 5, 1), std::optional<float>(30.0f));
  EXPECT_EQ(wellfirstdepth(1, 1, 1), std::nullopt);
  EXPECT_EQ(wellfirstdepth(5, 5, -1), std::nullopt);
  // A last row before the first in the direction taken: no row at all.
  EXPECT_EQ(wellfirstdepth(0, 1, -1), std::nullopt);
  EXPECT_EQ(wellfirstdepth(6, 5, 1), std::nullopt);
  EXPECT_EQ(wellfirstdepth(2, 4, 1), std::optional<float>(10.0f));
}

// The window holds the rows of unknown Depth whose known depths on either side lie in it
// (on their only side at an end of the data); the ends of the search are the known
// depths. Ztop 100, Zbot 200.
TEST_F(WellDriver, DepthWindowHoldsTheUnknownDepthsAmongItsOwn) {
  struct Case {
    const char* what;
    std::vector<float> z;
    int i1, i2;
  } cases[] = {
      {"every depth known", {90, 100, 150, 200, 210}, 2, 4},
      {"unknown in the middle", {100, kNaN, 200}, 1, 3},
      {"unknown first and last rows", {kNaN, 100, 150, 200, kInf}, 1, 5},
      {"two unknown rows at each end", {-kInf, kNaN, 120, 180, kNaN, kInf}, 1, 6},
      {"unknown rows between the window and a row outside it", {90, kNaN, 120, 180, kNaN, 210},
       3, 4},
      {"unknown first row before a row outside", {kNaN, 90, 150, 250}, 3, 3},
      {"decreasing depths", {kNaN, 190, 110, kNaN}, 1, 4},
      {"decreasing depths, ends outside", {kNaN, 250, 190, 110, 50, kNaN}, 3, 4},
      {"no known depth: one window of every row", {kNaN, kInf, -kInf}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    depths(c.z);
    wellpara.ztop = 100;
    wellpara.zbot = 200;
    iocom.lpause = 1;
    int i1 = -1, i2 = -1;
    EXPECT_TRUE(welldepthwindow("t", "1", "d", "=> SKIPPING PLOT", i1, i2));
    EXPECT_EQ(i1, c.i1);
    EXPECT_EQ(i2, c.i2);
    // The search over known depths asks nothing: no frame waits.
    EXPECT_FALSE(con.says("HIT RETURN"));
    EXPECT_FALSE(con.says("SKIPPING PLOT"));
    con.take();
  }
}

// The window outside the data, with unknown depths beside it, still fails.
TEST_F(WellDriver, DepthWindowOutsideTheDataFails) {
  depths({kNaN, 10, 20, kNaN});
  wellpara.ztop = 100;
  wellpara.zbot = 200;
  int i1 = -1, i2 = -1;
  EXPECT_FALSE(welldepthwindow("t", "1", "d", "=> SKIPPING PLOT", i1, i2));
  EXPECT_TRUE(con.says("DATA OUT OF RANGE"));
}

// The quarter and half turns of an azimuth: the quotient truncated toward zero, less one
// below zero; saturated, never overflowing; none for an unknown azimuth.
TEST_F(WellDriver, TurnIndexOfAnAzimuth) {
  struct Case {
    float az, period;
    std::optional<int> want;
  } cases[] = {
      {0, 90, 0},          {89.9f, 90, 0},     {90, 90, 1},          {359, 90, 3},
      {-0.5f, 90, -1},     {-90, 90, -2},      {-180.5f, 90, -3},    {270, 180, 1},
      {-10, 180, -1},      {1e38f, 90, kMax},  {3.4e38f, 180, kMax}, {-1e38f, 90, kMin},
      {-3.4e38f, 180, kMin},
      {kNaN, 90, std::nullopt},  {kInf, 90, std::nullopt},  {-kInf, 90, std::nullopt},
      {kNaN, 180, std::nullopt}, {kInf, 180, std::nullopt}, {-kInf, 180, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.az) + " / " + std::to_string(c.period));
    EXPECT_EQ(wellturnindex(c.az, c.period), c.want);
  }
}

TEST_F(WellDriver, AzcmaxReadAndUnknown) {
  // Pair and P1Az known, AzCmax not: the reading is unknown. Any other: an AzCmax computed
  // from the row would be unknown too, or it is known.
  EXPECT_TRUE(wellazcmaxunread(22, 21, 10, kNaN));
  EXPECT_TRUE(wellazcmaxunread(22, 21, 10, -kInf));
  EXPECT_FALSE(wellazcmaxunread(22, 21, 10, 80.5f));
  EXPECT_FALSE(wellazcmaxunread(kNaN, 21, 10, kNaN));
  EXPECT_FALSE(wellazcmaxunread(22, kInf, 10, kNaN));
  EXPECT_FALSE(wellazcmaxunread(22, 21, kNaN, kNaN));
}

}  // namespace
