// Start of a depth-log visit: presence flags, Cmax index, AzCmax, RBCmax and the type
// extension, on well data sets filled by the test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "depthlog/logplot.h"
#include "logtest_util.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;

namespace {

const std::string kHead =
    " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
    " @ subroutine logplot2             v23.0 2020-11-08\n"
    " @=================================================\n";
const std::string kDash = " -------------------------------------------\n";

struct FlagCase {
  int id;
  bool datok, c12az, azcm, rb;
  int jc1, jc2;
};

}  // namespace

TEST(LogPresence, FlagsAndCaliperColumnsFromTheTypeId) {
  const FlagCase cases[] = {
      {0, false, false, false, false, 0, 0},   {100, true, true, false, false, 3, 4},
      {110, true, true, true, false, 3, 4},    {200, true, true, false, true, 3, 4},
      {210, true, true, true, true, 3, 4},     {300, true, false, false, false, 2, 0},
  };
  for (const FlagCase& c : cases) {
    logload(c.id, {});
    Logvisit v{};
    logpresence(v);
    SCOPED_TRACE(c.id);
    EXPECT_EQ(v.ldatok, c.datok);
    EXPECT_EQ(v.lc12az, c.c12az);
    EXPECT_EQ(v.lazcm, c.azcm);
    EXPECT_EQ(v.lrb, c.rb);
    EXPECT_EQ(v.jc[1], c.jc1);
    EXPECT_EQ(v.jc[2], c.jc2);
  }
}

// Type 100 (Depth, P1Az, C1, C2): extended to 110 on the first visit, CASE 1.2 after.
TEST(LogEntry, Type100IsExtendedThenKeptAtTheNextVisit) {
  logload(100, {{{100.0f, 350.0f, 20.0f, 22.0f}},   // C1 < C2: 350 + 90
                {{100.5f, 10.0f, 21.0f, 21.0f}},    // C1 = C2: index 1
                {{101.0f, 30.0f, kNaN, 21.0f}},     // NaN caliper: index 2, no AzCmax
                {{101.5f, 45.0f, 23.0f, 21.0f}}});
  LogConsole c;
  Logvisit v = logvisit();
  logentrycomp(v);
  EXPECT_EQ(c.take(), kHead + kDash +
                          " COMPUTATIONS\n"
                          " Total number of data =      4\n"
                          " DATA WITH C1,C2,P1Az\n"
                          " CASE 2: Extending data type with AzCmax\n"
                          " CASE 2.2: without RB\n"
                          " => Finding Cmax\n"
                          " => Computing AzCmax\n" +
                          kDash);
  const Welldat& w = welldat;
  EXPECT_TRUE(v.lazcm);
  EXPECT_EQ(w.idtypwd[w.itypwd], 110);
  EXPECT_EQ(w.typwdnam[w.itypwd], padcut("Depth,P1Az,C1,C2,AzCmax", 36));
  EXPECT_EQ(w.nvar, 5);
  EXPECT_EQ(w.namvar[5], padcut("AzCmax", 16));
  EXPECT_EQ(w.islot[islot_azcmax], 5);
  EXPECT_EQ(w.jcol[5], 5);
  EXPECT_EQ(w.namcol[5], padcut("AzCmax.cmptd", 16));
  EXPECT_EQ(w.ndat, 4);
  EXPECT_EQ(w.ncol, 4);
  const int kidx[4] = {2, 1, 2, 1};
  const float azcm[4] = {440.0f, 10.0f, kNaN, 45.0f};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(w.iwd1(i, iwd_cmax), kidx[i - 1]) << i;
    if (std::isnan(azcm[i - 1])) {
      EXPECT_TRUE(std::isnan(w.rwd1(i, 5))) << i;
    } else {
      EXPECT_EQ(w.rwd1(i, 5), azcm[i - 1]) << i;
    }
    EXPECT_EQ(w.rwd1(i, rwd_rbcmax), 0.0f) << "no RB, column 13 untouched";
  }

  // Next visit: CASE 1.2 and the AzCmax column as it stands.
  welldat.rwd1(1, 5) = 80.0f;
  welldat.rwd1(2, 3) = 19.0f;  // C1 now below C2
  Logvisit v2 = logvisit();
  EXPECT_TRUE(v2.lazcm);
  logentrycomp(v2);
  EXPECT_EQ(c.take(), kHead + kDash +
                          " COMPUTATIONS\n"
                          " Total number of data =      4\n"
                          " DATA WITH C1,C2,P1Az\n"
                          " CASE 1: AzCmax already defined\n"
                          " CASE 1.2: without RB\n"
                          "  => Finding Cmax\n" +
                          kDash);
  EXPECT_EQ(welldat.nvar, 5);
  EXPECT_EQ(welldat.iwd1(2, iwd_cmax), 2);
  EXPECT_EQ(welldat.rwd1(1, 5), 80.0f);
  EXPECT_EQ(welldat.rwd1(2, 5), 10.0f);
}

// Type 200: CASE 2.1, AzCmax into column 8 and RBCmax into column 13.
TEST(LogEntry, Type200GetsAzCmaxAndRbcmax) {
  // Depth, P1Az, C1, C2, RB, DEVI, HAZI
  logload(200, {{{10.0f, 350.0f, 20.0f, 22.0f, 300.0f, 1.0f, 2.0f}},
                {{11.0f, 20.0f, 22.0f, 20.0f, 170.0f, 1.0f, 2.0f}}});
  LogConsole c;
  Logvisit v = logvisit();
  logentrycomp(v);
  EXPECT_EQ(c.take(), kHead + kDash +
                          " COMPUTATIONS\n"
                          " Total number of data =      2\n"
                          " DATA WITH C1,C2,P1Az\n"
                          " CASE 2: Extending data type with AzCmax\n"
                          " CASE 2.1: with RB\n"
                          " => Finding Cmax\n"
                          " => Computing AzCmax & RBCmax\n" +
                          kDash);
  const Welldat& w = welldat;
  EXPECT_EQ(w.idtypwd[w.itypwd], 210);
  EXPECT_EQ(w.nvar, 8);
  EXPECT_EQ(w.jcol[8], 8);
  EXPECT_EQ(w.namcol[8], padcut("AzCmax.cmptd", 16));
  EXPECT_EQ(w.rwd1(1, 8), 440.0f);
  EXPECT_EQ(w.rwd1(2, 8), 20.0f);
  EXPECT_EQ(w.rwd1(1, rwd_rbcmax), 390.0f);
  EXPECT_EQ(w.rwd1(2, rwd_rbcmax), 170.0f);
}

// An unknown caliper, P1Az or RB (NaN or infinite) gives no AzCmax and no RBCmax; the
// known angles of the row are kept as read, and a known row gets its values.
TEST(LogEntry, UnknownValuesGiveNoAzimuthOrBearingOfCmax) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float p1az, c1, c2, rb;
    bool azcmax, rbcmax;  // each known afterwards
  } cases[] = {
      {10, kNaN, 22, 30, false, false}, {10, 22, -inf, 30, false, false},
      {10, inf, 22, 30, false, false},  {kNaN, 22, 20, 30, false, true},
      {inf, 20, 22, 30, false, true},   {10, 22, 20, kNaN, true, false},
      {10, 20, 22, -inf, true, false},  {10, 20, 22, 30, true, true},
  };
  for (const Case& c : cases) {
    logload(200, {{{10.0f, c.p1az, c.c1, c.c2, c.rb, 1.0f, 2.0f}}});
    LogConsole con;
    Logvisit v = logvisit();
    logentrycomp(v);
    SCOPED_TRACE(std::to_string(c.p1az) + " " + std::to_string(c.c1) + " " +
                 std::to_string(c.c2) + " " + std::to_string(c.rb));
    EXPECT_EQ(std::isfinite(welldat.rwd1(1, 8)), c.azcmax);
    EXPECT_EQ(std::isfinite(welldat.rwd1(1, rwd_rbcmax)), c.rbcmax);
    // What is not computed is written NaN, whatever the spelling of the unknown value (an
    // infinite P1Az or RB plus 90 would still be an infinity).
    EXPECT_TRUE(c.azcmax || std::isnan(welldat.rwd1(1, 8)));
    EXPECT_TRUE(c.rbcmax || std::isnan(welldat.rwd1(1, rwd_rbcmax)));
    if (c.azcmax) {
      EXPECT_EQ(welldat.rwd1(1, 8), c.c1 >= c.c2 ? 10.0f : 100.0f);
    }
    if (c.rbcmax) {
      EXPECT_EQ(welldat.rwd1(1, rwd_rbcmax), c.c1 >= c.c2 ? 30.0f : 120.0f);
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(welldat.rwd1(1, 3)), std::bit_cast<std::uint32_t>(c.c1))
        << "the reading kept";
  }
}

// Type 210 read from a file: CASE 1.1; the stored AzCmax is not recomputed.
TEST(LogEntry, Type210KeepsItsAzCmaxAndComputesRbcmax) {
  logload(210, {{{10.0f, 350.0f, 20.0f, 22.0f, 300.0f, 1.0f, 2.0f, 5.0f}}});
  LogConsole c;
  Logvisit v = logvisit();
  logentrycomp(v);
  EXPECT_EQ(c.take(), kHead + kDash +
                          " COMPUTATIONS\n"
                          " Total number of data =      1\n"
                          " DATA WITH C1,C2,P1Az\n"
                          " CASE 1: AzCmax already defined\n"
                          " CASE 1.1: with RB\n"
                          "  => Finding Cmax\n"
                          "  => Computing RBCmax\n" +
                          kDash);
  EXPECT_EQ(welldat.rwd1(1, 8), 5.0f);
  EXPECT_EQ(welldat.rwd1(1, rwd_rbcmax), 390.0f);
  EXPECT_EQ(welldat.iwd1(1, iwd_cmax), 2);
  EXPECT_EQ(welldat.nvar, 8);
}

// No rows: the head with 0 and the extension, no row written.
TEST(LogEntry, NoRowsStillExtendsTheType) {
  logload(100, {});
  welldat.iwd1(1, iwd_cmax) = 7;
  LogConsole c;
  Logvisit v = logvisit();
  logentrycomp(v);
  EXPECT_NE(c.text().find(" Total number of data =      0\n"), std::string::npos);
  EXPECT_EQ(welldat.idtypwd[welldat.itypwd], 110);
  EXPECT_EQ(welldat.iwd1(1, iwd_cmax), 7);
}

// Depth and CAL, or no data: nothing printed, nothing written.
TEST(LogEntry, NothingForCalOnlyOrNoData) {
  for (int id : {300, 0}) {
    logload(id, {{{10.0f, 20.0f}}});
    welldat.iwd1(1, iwd_cmax) = 7;
    LogConsole c;
    Logvisit v = logvisit();
    logentrycomp(v);
    EXPECT_EQ(c.text(), "") << id;
    EXPECT_EQ(welldat.iwd1(1, iwd_cmax), 7) << id;
    EXPECT_EQ(welldat.idtypwd[welldat.itypwd], id);
  }
}
