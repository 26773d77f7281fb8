// Before a depth-log page: AzCmax fold, depth window, couple codes, DC and RB flags,
// on well data sets filled by the test.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "caliper/couples.h"
#include "caliper/testflags.h"
#include "depthlog/logplot.h"
#include "logtest_util.h"
#include "well/welldat.h"
#include "well/wellpara.h"

using namespace torvanik;
using namespace torvanik::testsupport;

namespace {

void defaultparams() {
  LogConsole c;
  swellparam(5);
}

// Entry computations of a visit on the loaded set, console dropped.
Logvisit entered() {
  LogConsole c;
  Logvisit v = logvisit();
  logentrycomp(v);
  return v;
}

// One request, console dropped; returns its result.
bool request(Logvisit& v) {
  LogConsole c;
  return logrequestcomp(v);
}

struct CoupleCase {
  float c1, c2;
  int code;
  const char* why;
};

void couples(const CoupleCase* cases, int ncase) {
  for (int j = 0; j < ncase; ++j) {
    const CoupleCase& c = cases[j];
    logload(100, {{{10.0f, 0.0f, c.c1, c.c2}}});
    Logvisit v = entered();
    ASSERT_TRUE(request(v));
    EXPECT_EQ(welldat.iwd1(1, iwd_couple), c.code) << c.c1 << " " << c.c2 << ": " << c.why;
  }
}

}  // namespace

// Bit Size 25, C-BS mini -1 and maxi 1: gauge bounds 24 and 26; saturation 37.
TEST(LogRequest, CoupleCodesAtEveryBound) {
  defaultparams();
  wellpara.bitsize = 25.0f;
  const CoupleCase cases[] = {
      {23.0f, 23.5f, 10, "both below the lower bound"},
      {23.0f, 24.0f, 20, "Cmax at the lower bound is gauge"},
      {25.9f, 23.0f, 20, "Cmax just below the upper bound"},
      {23.0f, 26.0f, 30, "Cmax at the upper bound is elongated"},
      {36.99f, 23.0f, 30, "Cmax just below saturation"},
      {23.0f, 37.0f, 40, "Cmax at its saturation value"},
      {24.0f, 24.0f, 50, "Cmin at the lower bound is gauge"},
      {24.0f, 26.0f, 60, "Cmin 24 and Cmax 26 give G+E, not R+G"},
      {25.0f, 37.0f, 70, "G+S"},
      {26.0f, 26.0f, 80, "Cmin at the upper bound is elongated"},
      {36.99f, 36.99f, 80, "both just below saturation"},
      {26.0f, 37.0f, 90, "E+S"},
      {37.0f, 37.0f, 110, "both at saturation"},
      {40.0f, 38.0f, 110, "both above saturation"},
  };
  couples(cases, static_cast<int>(std::size(cases)));
}

TEST(LogRequest, DefaultBitSizeMovesTheGaugeBounds) {
  defaultparams();  // 25.0825: bounds 24.0825 and 26.0825
  const CoupleCase cases[] = {{24.0f, 26.0f, 20, "R+G with the default bit size"}};
  couples(cases, 1);
}

// Each diameter against the saturation value of its own caliper.
TEST(LogRequest, SaturationOfTheCaliperThatReadsIt) {
  defaultparams();
  wellpara.bitsize = 25.0f;
  wellpara.c1sat = 37.0f;
  wellpara.c2sat = 30.0f;
  const CoupleCase cases[] = {
      {33.0f, 31.0f, 100, "Cmin (C2) at or above C2sat, Cmax (C1) below C1sat"},
      {31.0f, 33.0f, 90, "Cmin (C1) below C1sat, Cmax (C2) above C2sat"},
      {32.0f, 32.0f, 100, "C1 = C2: Cmax is C1 with C1sat, Cmin is C2 with C2sat"},
      {29.0f, 29.0f, 80, "C1 = C2 below both saturation values"},
  };
  couples(cases, static_cast<int>(std::size(cases)));
}

// A value that is not a finite number is unknown and takes no side: a pair with an unknown
// caliper has an undetermined couple and undecided DC and RB tests; an unknown RB leaves
// the RB test undecided; a row whose depth or azimuth is unknown is tested by nothing.
// A row whose Depth is unknown lies in the window wherever it stands, in the middle of
// the data as at both ends (the window that reaches the first and the last known depths
// begins and ends with the data), and is tested by nothing.
TEST(LogRequest, UnknownValuesTakeNoSide) {
  defaultparams();
  const float inf = std::numeric_limits<float>::infinity();
  const int u = testflag::undecided;
  struct Case {
    LogRow row;  // Depth, P1Az, C1, C2, RB, DEVI, HAZI
    int couple, dc, rb;
  } cases[] = {
      {{{kNaN, 0, 30, 20, 20, 0, 0}}, csize::untested, u, u},  // before the first known depth
      {{{1, 0, kNaN, 30, 20, 0, 0}}, csize::undetermined, u, u},
      {{{2, 0, 30, kNaN, 20, 0, 0}}, csize::undetermined, u, u},
      {{{3, 0, inf, 30, 20, 0, 0}}, csize::undetermined, u, u},
      {{{4, 0, 30, -inf, 20, 0, 0}}, csize::undetermined, u, u},
      {{{5, 0, 30, 30, kNaN, 0, 0}}, csize::EE, 0, u},
      {{{6, 0, 30, 20, -inf, 0, 0}}, csize::RE, 1, u},
      {{{kNaN, 0, 30, 20, 20, 0, 0}}, csize::untested, u, u},
      {{{inf, 0, 30, 20, 20, 0, 0}}, csize::untested, u, u},
      {{{9, kNaN, 30, 20, 20, 0, 0}}, csize::untested, u, u},
      {{{10, -inf, 30, 20, 20, 0, 0}}, csize::untested, u, u},
      {{{11, 0, 30, 20, 20, kNaN, inf}}, csize::RE, 1, 1},  // DEVI and HAZI are read by no test
      {{{12, 0, 30, 20, 20, 0, 0}}, csize::RE, 1, 1},
      {{{-inf, 0, 30, 20, 20, 0, 0}}, csize::untested, u, u},  // after the last known depth
  };
  const int nrow = static_cast<int>(std::size(cases));
  fresh_welldat(200);
  for (int i = 1; i <= nrow; ++i)
    for (int k = 1; k <= welldat.nvar; ++k)
      welldat.rwd1(i, welldat.jcol[k]) = cases[i - 1].row.v[k - 1];
  loaded_welldat(nrow, "Test well", "test.txt");
  Logvisit v = entered();
  for (int i = 1; i <= nrow; ++i)
    for (int col : {iwd_couple, iwd_dctest, iwd_rbtest}) welldat.iwd1(i, col) = -7;
  ASSERT_TRUE(request(v));
  EXPECT_EQ(v.i1, 1);
  EXPECT_EQ(v.i2, nrow);
  for (int i = 1; i <= nrow; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(welldat.iwd1(i, iwd_couple), cases[i - 1].couple);
    EXPECT_EQ(welldat.iwd1(i, iwd_dctest), cases[i - 1].dc);
    EXPECT_EQ(welldat.iwd1(i, iwd_rbtest), cases[i - 1].rb);
  }
}

// Without RB: a row that no test decides on has no RB flag either.
TEST(LogRequest, WithoutRbUnknownRowsAreUndecided) {
  defaultparams();
  logload(100, {{{1.0f, 0.0f, kNaN, 20.0f}}, {{2.0f, kNaN, 30.0f, 20.0f}},
                {{3.0f, 0.0f, 30.0f, 20.0f}}});
  Logvisit v = entered();
  ASSERT_TRUE(request(v));
  EXPECT_EQ(welldat.iwd1(1, iwd_rbtest), testflag::undecided);
  EXPECT_EQ(welldat.iwd1(2, iwd_rbtest), testflag::undecided);
  EXPECT_EQ(welldat.iwd1(3, iwd_rbtest), testflag::passed);
}

// DC test with values whose single-precision difference equals Cdiff exactly.
TEST(LogRequest, DcFlagAtCdiffAndJustBelow) {
  struct Case {
    float cdiff, c1, c2;
    int flag;
  };
  const Case cases[] = {
      {2.5f, 30.0f, 27.5f, 1},  {2.5f, 27.5f, 30.0f, 1},   {2.5f, 30.0f, 27.500002f, 0},
      {3.0f, 20.0f, 23.0f, 1},  {3.0f, 20.0f, 22.999998f, 0},
      {2.9f, 2.9f, 0.0f, 1},    {2.9f, 2.8999999f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    defaultparams();
    wellpara.cdiff = c.cdiff;
    logload(100, {{{1.0f, 0.0f, c.c1, c.c2}}});
    Logvisit v = entered();
    ASSERT_TRUE(request(v));
    EXPECT_EQ(welldat.iwd1(1, iwd_dctest), c.flag) << c.cdiff << " " << c.c1 << " " << c.c2;
  }
}

// RB test: t <= RBCmax folded into [0, 180) <= 180 - t, both bounds included.
TEST(LogRequest, RbFlagAtTheThresholdAndItsComplement) {
  struct Case {
    float t, rb;
    int flag;
  };
  const Case cases[] = {
      {10.0f, 10.0f, 1},   {10.0f, 170.0f, 1},  {10.0f, 9.99f, 0},   {10.0f, 170.01f, 0},
      {10.0f, 190.0f, 1},  {10.0f, 355.0f, 0},  {10.0f, -10.0f, 1},  {10.0f, 0.0f, 0},
      {100.0f, 90.0f, 0},  {100.0f, 100.0f, 0}, {100.0f, 80.0f, 0},  {90.0f, 90.0f, 1},
      {0.0f, 0.0f, 1},     {0.0f, 179.9f, 1},   {-5.0f, 0.0f, 1},    {-5.0f, 90.0f, 1},
  };
  for (const Case& c : cases) {
    defaultparams();
    wellpara.rbcmxthr = c.t;
    logload(200, {{{1.0f, 0.0f, 30.0f, 20.0f, c.rb, 0.0f, 0.0f}}});
    Logvisit v = entered();
    ASSERT_TRUE(request(v));
    EXPECT_EQ(welldat.iwd1(1, iwd_rbtest), c.flag) << "t " << c.t << " RBCmax " << c.rb;
  }
}

// RBCmax folded into [0, 180) for the test, then into [origin, origin + 180).
TEST(LogRequest, RbcmaxFoldedTwice) {
  defaultparams();
  wellpara.rbcmxorig = -90.0f;
  logload(200, {{{1.0f, 0.0f, 30.0f, 20.0f, 170.0f, 0.0f, 0.0f}},
                {{2.0f, 0.0f, 30.0f, 20.0f, 10.0f, 0.0f, 0.0f}},
                {{3.0f, 0.0f, 20.0f, 30.0f, 280.0f, 0.0f, 0.0f}}});  // 370
  Logvisit v = entered();
  ASSERT_TRUE(request(v));
  const Welldat& w = welldat;
  EXPECT_EQ(w.rwd1(1, rwd_rbcmax), -10.0f);
  EXPECT_EQ(w.rwd1(2, rwd_rbcmax), 10.0f);
  EXPECT_EQ(w.rwd1(3, rwd_rbcmax), 10.0f);
  EXPECT_EQ(w.iwd1(1, iwd_rbtest), 1);
  EXPECT_EQ(w.iwd1(3, iwd_rbtest), 1);
}

// The window rows only; AzCmax is folded on every row.
TEST(LogRequest, RowsOutsideTheWindowAreUntouched) {
  defaultparams();
  wellpara.ztop = 2.0f;
  wellpara.zbot = 4.0f;
  wellpara.azcmxorig = 10.0f;
  logload(200, {{{1.0f, 350.0f, 20.0f, 30.0f, 300.0f, 0.0f, 0.0f}},
                {{2.0f, 5.0f, 20.0f, 30.0f, 300.0f, 0.0f, 0.0f}},
                {{3.0f, 5.0f, 20.0f, 30.0f, 300.0f, 0.0f, 0.0f}},
                {{4.0f, 5.0f, 20.0f, 30.0f, 300.0f, 0.0f, 0.0f}},
                {{5.0f, 350.0f, 20.0f, 30.0f, 300.0f, 0.0f, 0.0f}}});
  Logvisit v = entered();
  for (int i = 1; i <= 5; ++i)
    for (int col : {iwd_couple, iwd_dctest, iwd_rbtest}) welldat.iwd1(i, col) = -7;
  ASSERT_TRUE(request(v));
  EXPECT_EQ(v.i1, 2);
  EXPECT_EQ(v.i2, 4);
  EXPECT_EQ(v.n, 3);
  EXPECT_FALSE(v.lupdate);
  const Welldat& w = welldat;
  for (int i : {1, 5}) {
    EXPECT_EQ(w.iwd1(i, iwd_couple), -7) << i;
    EXPECT_EQ(w.iwd1(i, iwd_dctest), -7) << i;
    EXPECT_EQ(w.iwd1(i, iwd_rbtest), -7) << i;
    EXPECT_EQ(w.rwd1(i, rwd_rbcmax), 390.0f) << i;
    EXPECT_EQ(w.rwd1(i, 8), 80.0f) << i;  // 440 folded into [10, 190)
  }
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(w.iwd1(i, iwd_couple), 30) << i;  // Cmin 20 R, Cmax 30 E
    EXPECT_EQ(w.iwd1(i, iwd_dctest), 1) << i;
    EXPECT_EQ(w.iwd1(i, iwd_rbtest), 1) << i;  // 390 -> 30
    EXPECT_EQ(w.rwd1(i, rwd_rbcmax), 30.0f) << i;
    EXPECT_EQ(w.rwd1(i, 8), 95.0f) << i;
  }
}

// Without RB: RB flag 1 on the window, column 13 untouched, "RB test skipped".
TEST(LogRequest, WithoutRbEveryWindowRowPasses) {
  defaultparams();
  wellpara.ztop = 2.0f;
  logload(100, {{{1.0f, 0.0f, 30.0f, 20.0f}}, {{2.0f, 0.0f, 30.0f, 20.0f}}});
  Logvisit v = entered();
  for (int i = 1; i <= 2; ++i) {
    welldat.iwd1(i, iwd_rbtest) = 0;
    welldat.rwd1(i, rwd_rbcmax) = 500.0f;
  }
  LogConsole c;
  ASSERT_TRUE(logrequestcomp(v));
  EXPECT_EQ(welldat.iwd1(1, iwd_rbtest), 0);
  EXPECT_EQ(welldat.iwd1(2, iwd_rbtest), 1);
  EXPECT_EQ(welldat.rwd1(2, rwd_rbcmax), 500.0f);
  const std::string t = c.text();
  const std::string tailtext =
      " -------------------------------------------\n"
      " Csize & DC tests\n"
      " Number of data =       1\n"
      " -------------------------------------------\n"
      " -------------------------------------------\n"
      " RB test skipped\n"
      " -------------------------------------------\n";
  ASSERT_GE(t.size(), tailtext.size());
  EXPECT_EQ(t.substr(t.size() - tailtext.size()), tailtext);
}

// The console lines of a complete request on data with RB: the head and AzCmax block,
// the search report, then the two test blocks.
TEST(LogRequest, ConsoleLinesOfACompleteRequest) {
  defaultparams();
  wellpara.azcmxorig = -12.5f;
  logload(200, {{{1.0f, 0.0f, 30.0f, 20.0f, 0.0f, 0.0f, 0.0f}},
                {{2.0f, 0.0f, 30.0f, 20.0f, 0.0f, 0.0f, 0.0f}}});
  Logvisit v = entered();
  LogConsole c;
  ASSERT_TRUE(logrequestcomp(v));
  const std::string t = c.text();
  const std::string head =
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
      " @ subroutine logplot2             v23.0 2020-11-08\n"
      " @=================================================\n"
      " COMPUTING:\n"
      " -------------------------------------------\n"
      " Normalizing AzCmax \n"
      " in [ azcmx0 , azcmx0 + 180 [\n"
      " with azcmx0 =     -12.500\n"
      " Total number of data =       2\n"
      " -------------------------------------------\n"
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
  const std::string tailtext =
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
      " -------------------------------------------\n"
      " Csize & DC tests\n"
      " Number of data =       2\n"
      " -------------------------------------------\n"
      " -------------------------------------------\n"
      " RB test\n"
      " Number of data =       2\n"
      " -------------------------------------------\n";
  EXPECT_EQ(t.substr(0, head.size()), head);
  ASSERT_GE(t.size(), tailtext.size());
  EXPECT_EQ(t.substr(t.size() - tailtext.size()), tailtext);
}

// Depth and CAL: the window only; no AzCmax lines, no test; the flag is cleared.
TEST(LogRequest, CalOnlyFindsTheWindowOnly) {
  defaultparams();
  wellpara.ztop = 1.5f;
  logload(300, {{{1.0f, 30.0f}}, {{2.0f, 30.0f}}, {{3.0f, 30.0f}}});
  for (int i = 1; i <= 3; ++i) welldat.iwd1(i, iwd_rbtest) = -7;
  Logvisit v = entered();
  LogConsole c;
  ASSERT_TRUE(logrequestcomp(v));
  EXPECT_EQ(v.i1, 2);
  EXPECT_EQ(v.i2, 3);
  EXPECT_EQ(v.n, 2);
  EXPECT_FALSE(v.lupdate);
  EXPECT_EQ(c.text().find("Normalizing"), std::string::npos);
  EXPECT_EQ(c.text().find("Csize"), std::string::npos);
  EXPECT_EQ(c.text().find("RB test"), std::string::npos);
  EXPECT_EQ(welldat.iwd1(2, iwd_rbtest), -7);
}

// Failed searches: the warning, the window and the flag unchanged.
TEST(LogRequest, FailedSearches) {
  struct Case {
    float ztop, zbot;
    int ndat;
    const char* line;
  };
  const Case cases[] = {
      {0.0f, 0.5f, 3, " DATA OUT OF RANGE\n"},
      {10.0f, 20.0f, 3, " DATA OUT OF RANGE\n"},
      {1.2f, 1.4f, 3, " INDICES PROBLEM OR FAILED SEARCH\n"},
      {0.0f, 1000.0f, 0, " INDICES PROBLEM OR FAILED SEARCH\n"},
  };
  for (const Case& k : cases) {
    defaultparams();
    wellpara.ztop = k.ztop;
    wellpara.zbot = k.zbot;
    logload(100, {{{1.0f, 0.0f, 30.0f, 20.0f}}, {{2.0f, 0.0f, 30.0f, 20.0f}},
                  {{3.0f, 0.0f, 30.0f, 20.0f}}});
    welldat.ndat = k.ndat;
    Logvisit v = entered();
    v.i1 = 11;
    v.i2 = 12;
    v.n = 2;
    LogConsole c;
    EXPECT_FALSE(logrequestcomp(v));
    const std::string warn = std::string(k.line) + " => SKIPPING PLOT\n" +
                             " //////////////////////////////////////////////////\n";
    const std::string t = c.text();
    ASSERT_GE(t.size(), warn.size());
    EXPECT_EQ(t.substr(t.size() - warn.size()), warn) << k.ztop << " " << k.zbot;
    EXPECT_TRUE(v.lupdate);
    EXPECT_EQ(v.i1, 11);
    EXPECT_EQ(v.i2, 12);
    EXPECT_EQ(v.n, 2);
  }
}

// Ztop = Zbot at a stored depth: a window of one row, only that row tested.
TEST(LogRequest, OneRowWindow) {
  defaultparams();
  wellpara.ztop = 2.0f;
  wellpara.zbot = 2.0f;
  logload(100, {{{1.0f, 0.0f, 30.0f, 20.0f}}, {{2.0f, 0.0f, 30.0f, 20.0f}},
                {{3.0f, 0.0f, 30.0f, 20.0f}}});
  Logvisit v = entered();
  for (int i = 1; i <= 3; ++i) welldat.iwd1(i, iwd_couple) = -7;
  ASSERT_TRUE(request(v));
  EXPECT_EQ(v.i1, 2);
  EXPECT_EQ(v.n, 1);
  EXPECT_EQ(welldat.iwd1(1, iwd_couple), -7);
  EXPECT_EQ(welldat.iwd1(2, iwd_couple), 30);
  EXPECT_EQ(welldat.iwd1(3, iwd_couple), -7);
}
