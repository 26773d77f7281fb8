// The classification rules of the eight- and seven-category schemes, row by row,
// including values that the depth-plot driver never writes.
#include <gtest/gtest.h>

#include "caliper/caliper.h"

using namespace torvanik;

namespace {
struct Row {
  int c, d, r;  // couple code, DC flag, RB flag
  int want;     // expected code, from an old cell value of 99
};
constexpr int kOld = 99;
}  // namespace

TEST(Elong8code, RuleTable) {
  const Row rows[] = {
      // Restriction group: R, ARK, AR.
      {10, 0, 1, 10}, {40, 0, 0, 10}, {20, 1, 0, 20}, {40, 1, 0, 20}, {30, 1, 1, 30},
      // With d = 0 the RB flag is not looked at.
      {10, 0, 7, 10}, {60, 0, -4, 40}, {90, 0, 2, 80},
      // Gauge group: G, AEK, ASE.
      {50, 0, 1, 40}, {70, 0, 0, 40}, {60, 1, 0, 60}, {70, 1, 1, 50},
      // Elongation group: WO, AEK, ADE.
      {80, 0, 1, 80}, {100, 0, 1, 80}, {90, 1, 0, 60}, {100, 1, 1, 70},
      // S+S is WO whatever its flags.
      {110, 0, 0, 80}, {110, 1, 1, 80}, {110, 1, 0, 80}, {110, 5, -9, 80},
      // A couple outside the four groups keeps the cell.
      {0, 0, 0, kOld}, {15, 1, 1, kOld}, {120, 0, 1, kOld}, {-10, 1, 0, kOld},
      // A flag other than 0/1 where the rule tests it keeps the cell.
      {30, 2, 1, kOld}, {30, -1, 0, kOld}, {60, 1, 2, kOld}, {100, 1, -1, kOld},
  };
  for (const Row& t : rows)
    EXPECT_EQ(elong8code(t.c, t.d, t.r, kOld), t.want) << t.c << " " << t.d << " " << t.r;
}

TEST(Elong7code, RuleTable) {
  const Row rows[] = {
      // 110 first: WO whatever the flags.
      {110, 0, 0, 30}, {110, 1, 0, 30}, {110, 7, 7, 30},
      // d = 0: R, G, WO by group; an unknown couple keeps the cell.
      {10, 0, 1, 10}, {40, 0, 5, 10}, {70, 0, 1, 20}, {50, 0, 0, 20}, {100, 0, 0, 30},
      {80, 0, 1, 30}, {15, 0, 1, kOld}, {0, 0, 0, kOld},
      // Any d other than 0 with r = 0: AK, whatever the couple, unknown ones included.
      {20, 1, 0, 40}, {60, 1, 0, 40}, {90, 1, 0, 40}, {30, 2, 0, 40}, {15, 1, 0, 40},
      {-5, -1, 0, 40},
      // Any r other than 0 counts as 1: AR, ASE, ADE by group.
      {40, 1, 1, 50}, {70, 1, 1, 60}, {90, 1, 1, 70}, {40, 1, 5, 50}, {80, -3, -1, 70},
      {15, 1, 1, kOld},
  };
  for (const Row& t : rows)
    EXPECT_EQ(elong7code(t.c, t.d, t.r, kOld), t.want) << t.c << " " << t.d << " " << t.r;
}

TEST(Couplegroup, EveryCodeAndOthers) {
  const int want[12] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
  for (int k = 0; k <= 11; ++k) EXPECT_EQ(couplegroup(10 * k), want[k]) << 10 * k;
  EXPECT_EQ(couplegroup(25), 0);
  EXPECT_EQ(couplegroup(120), 0);
}
