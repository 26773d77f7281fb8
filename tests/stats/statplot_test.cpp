// The statistics plot driver: the derived columns, the depth caption, the AzCmax
// statistics of command 400 and what the menu passes run for each command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "console_capture.h"
#include "numeric/angles.h"
#include "shell/runinfo.h"
#include "stats/statmenu.h"
#include "stats/statplot.h"
#include "well/welldat.h"
#include "well/wellpara.h"

namespace torvanik {
namespace {

using testsupport::ConsoleCapture;

// The console of these tests: no pause after frames, the main program in the routine
// trace.
struct Console : ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) {
    iocom.lpause = 0;
    if (runinfo3com.level < 1) smaininfo2("statplot_test", "1.0", "2024-01-01");
    take();
  }
};

constexpr float kUnset = -7777.0f;  // a value no derivation writes
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kUnsetI = -77;

// A data set of type id with rows given in variable order; every work column holds
// kUnset, also in the row after the last one.
void load(int id, const std::vector<std::vector<float>>& rows) {
  Console c;
  trigoset();
  welldat = Welldat{};
  wellpara = Wellpara{};
  wellpara.zbot = 1000.0f;
  int t = 0;
  wdtype(t, 5);
  t = id;
  wdtype(t, 1);
  Welldat& w = welldat;
  for (int i = 1; i <= 20; ++i) {
    for (int j = w.nvar + 1; j <= nwdrcol; ++j) w.rwd1(i, j) = kUnset;
    for (int j = 1; j <= nwdicol; ++j) w.iwd1(i, j) = kUnsetI;
  }
  int i = 0;
  for (const auto& r : rows) {
    ++i;
    for (int k = 1; k <= w.nvar; ++k) w.rwd1(i, w.jcol[k]) = r[static_cast<std::size_t>(k - 1)];
  }
  w.ndat = i;
  w.ncol = w.nvar;
  for (int k = 1; k <= w.nvar; ++k) w.namcol[w.jcol[k]] = w.namvar[k];
  w.title = padcut("Statistics test", 80);
  w.filename = padcut("stat.txt", 80);
  statkept = Statkept{};
  statkept.statplotfile = padcut("statplot.1.ps", 40);
}

const std::string kDash = " -------------------------------------------\n";

std::string head(int ndat, std::initializer_list<const char*> items) {
  std::string s = kDash + " Total number of data = " + fmt_i(ndat, 7) + "\n Computing:\n";
  for (const char* t : items) s += std::string(" ") + t + "\n";
  return s + kDash;
}

TEST(StatDerive, ColumnsAndReportOfEachType) {
  struct Case {
    const char* what;
    int id;
    std::vector<std::vector<float>> rows;
    int idafter;
    std::string report;
    std::vector<int> kmax;     // iwd1 column 1
    std::vector<float> dc;     // rwd1 column 10
    int jaz;                   // AzCmax column, 0 when none
    std::vector<float> az;     // expected AzCmax column
    std::vector<float> rbcm;   // rwd1 column 11, empty when not written
    bool azname;               // the AzCmax column gets its computed name
  };
  const Case cases[] = {
      {"100: tie gives C1, P1Az 300 with C1 < C2 gives 390 unfolded",
       100,
       {{10, 300, 20, 22}, {11, 40, 21, 21}, {12, 50, 25, 22}},
       110,
       head(3, {" (1) AzCmax", " (2) Cmax index", " (3) DC"}),
       {2, 1, 1},
       {2, 0, 3},
       5,
       {390, 40, 50},
       {},
       true},
      {"200: extended to 210, AzCmax in column 8, RBCmax in column 11",
       200,
       {{10, 100, 20, 24, 30, 5, 90}, {11, 200, 26, 24, 350, 6, 91}},
       210,
       head(2, {" (1) AzCmax", " (2) Cmax index", " (3) DC", " (4) RBCmax"}),
       {2, 1},
       {4, 2},
       8,
       {190, 200},
       {120, 350},
       true},
      {"110: a second call keeps AzCmax",
       110,
       {{10, 300, 20, 22, 123}, {11, 40, 21, 21, 45}},
       110,
       head(2, {" (1) Cmax index", " (2) DC"}),
       {2, 1},
       {2, 0},
       5,
       {123, 45},
       {},
       false},
      {"210: a second call keeps AzCmax, computes RBCmax",
       210,
       {{10, 100, 20, 24, 30, 5, 90, 77}},
       210,
       head(1, {" (1) Cmax index", " (2) DC", " (3) RBCmax"}),
       {2},
       {4},
       8,
       {77},
       {120},
       false},
      {"100 with no row: names set, type extended, nothing written",
       100,
       {},
       110,
       head(0, {" (1) AzCmax", " (2) Cmax index", " (3) DC"}),
       {},
       {},
       5,
       {},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.id, c.rows);
    Console con;
    const StatFlags f = statderive();
    EXPECT_EQ(con.take(), c.report);
    const Welldat& w = welldat;
    EXPECT_EQ(w.idtypwd[w.itypwd], c.idafter);
    EXPECT_TRUE(f.ldataok && f.lhasc12 && f.lhasazcmax);
    EXPECT_EQ(f.lhasrb, c.id == 200 || c.id == 210);
    EXPECT_EQ(w.islot[islot_azcmax] ? w.jcol[w.islot[islot_azcmax]] : 0, c.jaz);
    const int n = static_cast<int>(c.rows.size());
    for (int i = 1; i <= n; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      EXPECT_EQ(w.iwd1(i, iwd_statcmax), c.kmax[k]) << i;
      EXPECT_EQ(w.rwd1(i, rwd_dc), c.dc[k]) << i;
      EXPECT_EQ(w.rwd1(i, c.jaz), c.az[k]) << i;
      EXPECT_EQ(w.rwd1(i, rwd_statrbcmax), c.rbcm.empty() ? kUnset : c.rbcm[k]) << i;
    }
    // Nothing below the last row is written.
    EXPECT_EQ(w.iwd1(n + 1, iwd_statcmax), kUnsetI);
    EXPECT_EQ(w.rwd1(n + 1, rwd_dc), kUnset);
    if (c.azname) {
      EXPECT_EQ(w.rwd1(n + 1, c.jaz), kUnset);
    }
    EXPECT_EQ(w.rwd1(n + 1, rwd_statrbcmax), kUnset);
    EXPECT_EQ(w.namcol[rwd_dc], padcut("DC_cptd", 16));
    EXPECT_EQ(w.namcol[rwd_statrbcmax] == padcut("RBCmax[180]_cptd", 16), !c.rbcm.empty());
    EXPECT_EQ(w.namcol[c.jaz] == padcut("AzCmax[180]_cptd", 16), c.azname);
    EXPECT_EQ(w.namvar[c.jaz], padcut("AzCmax", 16));
  }
}

// A caliper pair with an unknown caliper (not finite) has no Cmax: Cmax index 0, and an
// unknown AzCmax, RBCmax and DC; an unknown P1Az or RB makes only what is taken from it
// unknown.
TEST(StatDerive, UnknownValuesGiveNoCmaxAzcmaxOrRbcmax) {
  const float nan = std::strtof("NaN", nullptr), mnan = std::strtof("-nan", nullptr);
  const float inf = std::strtof("Inf", nullptr), minf = std::strtof("-Inf", nullptr);
  const float big = std::strtof("1e39", nullptr);
  struct Case {
    std::vector<float> row;  // Depth, P1Az, C1, C2, RB, DEVI, HAZI
    int kmax;
    bool az, rbcm, dc;       // known afterwards
  } cases[] = {
      {{10, 100, nan, 24, 30, 5, 90}, 0, false, false, false},
      {{10, 100, 26, mnan, 30, 5, 90}, 0, false, false, false},
      {{10, 100, inf, 24, 30, 5, 90}, 0, false, false, false},
      {{10, 100, 26, minf, 30, 5, 90}, 0, false, false, false},
      {{10, 100, big, big, 30, 5, 90}, 0, false, false, false},
      {{10, nan, 26, 24, 30, 5, 90}, 1, false, true, true},
      {{10, 100, 20, 24, inf, 5, 90}, 2, true, false, true},
      {{10, big, 20, 24, mnan, 5, 90}, 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.row));
    // The row between two known ones, which keep their values.
    load(200, {{9, 100, 20, 24, 30, 5, 90}, c.row, {11, 200, 26, 24, 350, 6, 91}});
    Console con;
    statderive();
    const Welldat& w = welldat;
    EXPECT_EQ(w.iwd1(2, iwd_statcmax), c.kmax);
    EXPECT_EQ(std::isfinite(w.rwd1(2, 8)), c.az);
    EXPECT_EQ(std::isfinite(w.rwd1(2, rwd_statrbcmax)), c.rbcm);
    EXPECT_EQ(std::isfinite(w.rwd1(2, rwd_dc)), c.dc);
    EXPECT_EQ(w.iwd1(1, iwd_statcmax), 2);
    EXPECT_EQ(w.rwd1(1, 8), 190.0f);
    EXPECT_EQ(w.rwd1(1, rwd_statrbcmax), 120.0f);
    EXPECT_EQ(w.iwd1(3, iwd_statcmax), 1);
    EXPECT_EQ(w.rwd1(3, 8), 200.0f);
    EXPECT_EQ(w.rwd1(3, rwd_statrbcmax), 350.0f);
  }
}

// Type 210 reads AzCmax from the file: it is kept as read (an unknown caliper takes nothing
// from it), and where it is unknown though the pair and P1Az are known, Cmax has no
// bearing: no RBCmax. An AzCmax computed by the extension of type 200, unknown where P1Az
// is, leaves RBCmax to RB at every call, the second one too.
TEST(StatDerive, UnknownAzcmaxReadFromTheFileGivesNoRbcmax) {
  struct Case {
    std::vector<float> row;  // Depth, P1Az, C1, C2, RB, DEVI, HAZI, AzCmax
    bool rbcm;               // RBCmax known afterwards
  } cases[] = {
      {{10, 100, 26, 24, 30, 5, 90, 80}, true},
      {{10, 100, 26, 24, 30, 5, 90, kNaN}, false},
      {{10, 100, 20, 24, 30, 5, 90, kInf}, false},
      {{10, 100, 26, 24, 30, 5, 90, -kInf}, false},
      {{10, kNaN, 26, 24, 30, 5, 90, kNaN}, true},
      {{10, 100, kNaN, 24, 30, 5, 90, 80}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.row));
    load(210, {{9, 100, 20, 24, 30, 5, 90, 190}, c.row});
    Console con;
    statderive();
    EXPECT_EQ(std::isfinite(welldat.rwd1(2, rwd_statrbcmax)), c.rbcm);
    // The AzCmax read is kept as read, known or not.
    EXPECT_EQ(std::isfinite(welldat.rwd1(2, 8)), std::isfinite(c.row[7]));
    if (std::isfinite(c.row[7])) {
      EXPECT_EQ(welldat.rwd1(2, 8), c.row[7]);
    }
    EXPECT_EQ(welldat.rwd1(1, rwd_statrbcmax), 120.0f);
  }
  load(200, {{9, 100, 20, 24, 30, 5, 90}, {10, kNaN, 26, 24, 30, 5, 90}});
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(call);
    Console con;
    statderive();
    EXPECT_FALSE(std::isfinite(welldat.rwd1(2, 8)));
    EXPECT_EQ(welldat.rwd1(2, rwd_statrbcmax), 30.0f);
  }
}

TEST(StatDerive, UnusableTypesDeriveNothing) {
  struct Case {
    int id;
    bool ldataok;
    const char* frame;  // nullptr: no frame
  } cases[] = {
      {0, false, " NO DATA !\n ===> NEED INPUT DATA FIRST\n ===> PLOTTING DISABLED\n"},
      {300, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    load(c.id, {{10, 25}, {11, 26}});
    if (c.id == 0) welldat.ndat = 2;  // rows left over without a type
    Console con;
    const StatFlags f = statderive();
    EXPECT_EQ(f.ldataok, c.ldataok);
    EXPECT_FALSE(f.lhasc12 || f.lhasazcmax || f.lhasrb);
    const std::string t = con.text();
    if (c.frame) {
      EXPECT_NE(t.find(c.frame), std::string::npos) << t;
    } else {
      EXPECT_EQ(t, "");
    }
    EXPECT_EQ(welldat.idtypwd[welldat.itypwd], c.id);
    EXPECT_EQ(welldat.iwd1(1, iwd_statcmax), kUnsetI);
    EXPECT_EQ(welldat.rwd1(1, rwd_dc), kUnset);
  }
}

TEST(StatCaption, NumbersAtTheirOwnLength) {
  struct Case {
    std::vector<float> depths;
    int i1, i2;
    bool ltestdepth;
    const char* line1;
    const char* line2;
  } cases[] = {
      {{1234.56f, 1234.71f, 1300.25f}, 1, 3, true, "Depth init = 1234.56 final = 1300.25 inc = 0.15",
       "WITH DEPTH SELECTION"},
      {{1234.56f, 1234.71f, 1300.25f}, 1, 3, false, "Depth init = 1234.56 final = 1300.25",
       "WITHOUT DEPTH SELECTION"},
      {{1234.56f, 1234.71f, 1300.25f}, 2, 2, true, "Depth init = 1234.71 final = 1234.71 inc = 0.15",
       "WITH DEPTH SELECTION"},
      // One data row: no second row to take a step from.
      {{-3.5f}, 1, 1, true, "Depth init = -3.50 final = -3.50 inc = 0.00", "WITH DEPTH SELECTION"},
      // The step is that of the first two rows whose Depth is known.
      {{kNaN, 1234.71f, 1234.86f, 1300.25f}, 2, 4, true,
       "Depth init = 1234.71 final = 1300.25 inc = 0.15", "WITH DEPTH SELECTION"},
      {{1234.56f, kInf, -kInf, 1234.71f, 1300.25f}, 1, 5, true,
       "Depth init = 1234.56 final = 1300.25 inc = 0.15", "WITH DEPTH SELECTION"},
      {{kNaN, 7.25f, kInf}, 2, 2, true, "Depth init = 7.25 final = 7.25 inc = 0.00",
       "WITH DEPTH SELECTION"},
      // A window whose first and last rows have an unknown Depth: its first and last known
      // depths; none known: 0.
      {{kNaN, 1234.71f, 1300.25f, kInf}, 1, 4, true,
       "Depth init = 1234.71 final = 1300.25 inc = 65.54", "WITH DEPTH SELECTION"},
      {{-kInf, 1234.71f, 1300.25f, kNaN}, 1, 4, false, "Depth init = 1234.71 final = 1300.25",
       "WITHOUT DEPTH SELECTION"},
      {{kNaN, kInf}, 1, 2, false, "Depth init = 0.00 final = 0.00", "WITHOUT DEPTH SELECTION"},
      // Three numbers of 9 characters make 56: the line keeps its first 50.
      {{123456.78f, 223456.78f, 234567.89f}, 1, 3, true,
       "Depth init = 123456.78 final = 234567.89 inc = 100", "WITH DEPTH SELECTION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    load(100, {});
    for (std::size_t k = 0; k < c.depths.size(); ++k) {
      welldat.rwd1(static_cast<int>(k) + 1, 1) = c.depths[k];
    }
    welldat.ndat = static_cast<int>(c.depths.size());
    const Statcaption cap = statcaption(c.i1, c.i2, c.ltestdepth);
    EXPECT_EQ(cap.line1, padcut(c.line1, 50));
    EXPECT_EQ(cap.line2, padcut(c.line2, 25));
  }
}

TEST(StatAzcmax, FoldsTheWindowRowsOnlyAndKeepsTheAzcmaxColumn) {
  struct Case {
    float azcmx0;
    std::vector<float> az;
    int i1, i2;
    std::vector<float> folded;  // degrees, rows i1..i2
    std::vector<int> order;     // iwd1 column 2, rows i1..i2
  } cases[] = {
      {0.0f, {170, 190}, 1, 2, {170, 10}, {2, 1}},
      {0.0f, {5, 370, -10, 100}, 2, 3, {10, 170}, {1, 2}},
      {-90.0f, {100, 260, 45}, 1, 3, {-80, 80, 45}, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.az.size());
    load(110, {});
    Welldat& w = welldat;
    for (std::size_t k = 0; k < c.az.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      w.rwd1(i, 1) = 100.0f + 0.5f * static_cast<float>(k);
      w.rwd1(i, 5) = c.az[k];
    }
    w.ndat = static_cast<int>(c.az.size());
    wellpara.azcmxorig = c.azcmx0;
    Console con;
    statazcmax(c.i1, c.i2, c.i2 - c.i1 + 1);
    for (int i = 1; i <= w.ndat + 1; ++i) {
      const bool inwin = i >= c.i1 && i <= c.i2;
      const auto k = static_cast<std::size_t>(i - c.i1);
      float want = kUnset;
      if (inwin) deg2rad1(want, c.folded[k]);
      EXPECT_EQ(w.rwd1(i, rwd_statangle), want) << i;
      EXPECT_EQ(w.iwd1(i, iwd_statorder), inwin ? c.order[k] : kUnsetI) << i;
      if (i <= w.ndat) {
        EXPECT_EQ(w.rwd1(i, 5), c.az[static_cast<std::size_t>(i - 1)]) << i;
      }
    }
    const std::string t = con.text();
    EXPECT_EQ(t.rfind(kDash + " AzCmax statistics\n" + kDash +
                          " Normalising AzCmax with azcmx0 =  " + fmt_f(c.azcmx0, 10, 3) + "\n",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find(" STANDARD STATISTICS:"), std::string::npos);
    EXPECT_NE(t.find(" K                             =        1\n"), std::string::npos);
    EXPECT_NE(t.find(" K                             =        2\n"), std::string::npos);
  }
}

// 400 on a window that no known value reaches: the three frames of no data ask nothing
// and name what was unknown, the depths where no row of the window has a known one (every
// AzCmax known or not), the data otherwise. A window with one known value left keeps its
// frames (and the one of a single value waits, as with the other rows deleted).
TEST(StatAzcmax, NoKnownDepthIsSaidInTheFramesThatAskNothing) {
  struct Case {
    const char* what;
    std::vector<float> depth, az;
    const char* cause;  // the line of the frames, "" for none
  } cases[] = {
      {"every depth unknown, every AzCmax known", {kNaN, -kInf, kInf}, {10, 20, 30},
       " ==> ALL DEPTHS UNKNOWN\n"},
      {"every depth and every AzCmax unknown", {kNaN, kNaN}, {kNaN, kInf},
       " ==> ALL DEPTHS UNKNOWN\n"},
      {"every AzCmax unknown", {100, 101, 102}, {kNaN, kInf, -kInf}, " ==> ALL DATA UNKNOWN\n"},
      {"the known depths with an unknown AzCmax", {kNaN, 101, kInf}, {10, kNaN, 30},
       " ==> ALL DATA UNKNOWN\n"},
      {"one known depth with a known AzCmax", {kNaN, 101, kInf}, {10, 20, 30}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(110, {});
    Welldat& w = welldat;
    for (std::size_t k = 0; k < c.az.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      w.rwd1(i, 1) = c.depth[k];
      w.rwd1(i, 5) = c.az[k];
    }
    w.ndat = static_cast<int>(c.az.size());
    Console con("\nnext answer\n");
    iocom.lpause = 1;
    statazcmax(1, w.ndat, w.ndat);
    const std::string t = con.text();
    auto times = [&](const std::string& s) {
      int k = 0;
      for (auto p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++k;
      return k;
    };
    if (*c.cause) {
      const std::string frame = " NO DATA:\n Nb of data =        0\n Unknown data left out =" +
                                fmt_i(w.ndat, 9) + "\n" + c.cause +
                                " ==> EXITING WITHOUT ACTION\n";
      EXPECT_EQ(times(frame), 3) << t;
      EXPECT_EQ(times("HIT RETURN"), 0) << t;
      EXPECT_EQ(con.unread(), "\nnext answer\n");
    } else {
      // One value: the frame of a single value waits for its Return; no frame of no data.
      EXPECT_EQ(times("NO DATA"), 0) << t;
      EXPECT_EQ(times(" NOT ENOUGH DATA:\n"), 1) << t;
      EXPECT_EQ(times("HIT RETURN"), 1) << t;
      EXPECT_EQ(con.unread(), "next answer\n");
    }
    const bool depths = std::string(c.cause).find("DEPTHS") != std::string::npos;
    EXPECT_EQ(times("ALL DEPTHS UNKNOWN"), depths ? 3 : 0);
  }
}

TEST(StatPlot, ModesFiveAndSixSetTheKeptSettingsAndLeaveTheTrace) {
  for (int mode : {5, 6}) {
    Console con;
    statkept.statplotfile = padcut("other.ps", 40);
    statkept.ltestdepth = false;
    statkept.lprinthst = true;
    const int level = runinfo3com.level;
    statplot(mode);
    EXPECT_EQ(runinfo3com.level, level);
    EXPECT_EQ(statkept.statplotfile, padcut("statplot.1.ps", 40));
    EXPECT_TRUE(statkept.ltestdepth);
    EXPECT_FALSE(statkept.lprinthst);
    EXPECT_EQ(con.text(),
              " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
              " @ subroutine statplot              v8.1 2019-07-29\n"
              " @=================================================\n"
              " INITIALIZING STAT PLOT PARAMETERS\n");
  }
}

// One visit of the menu: the commands typed, then 99.
struct Visit {
  const char* what;
  int id;
  std::vector<float> depths;  // one row each
  bool ltestdepth;
  const char* typed;
  bool report;     // the depth report of the window
  bool stats;      // the AzCmax statistics
  const char* also;  // a further line the visit writes, or nullptr
};

TEST(StatPlot, WhatEachCommandRuns) {
  const Visit visits[] = {
      {"no data: 500 and 400 compute nothing", 0, {}, true, "500\n400\n", false, false, nullptr},
      {"type 300: 400 reports the window only", 300, {100, 101}, true, "400\n", true, false,
       " Command        =     400\n"},
      {"500 reports", 110, {100, 101}, true, "500\n", true, false, " Command        =     500\n"},
      {"400 reports and computes", 110, {100, 101}, true, "400\n", true, true,
       " Number of data =       2\n"},
      {"no row, depth test off: no window", 110, {}, false, "500\n", false, false, nullptr},
      {"no row, depth test on: the search fails", 110, {}, true, "500\n", false, false,
       " INDICES PROBLEM OR FAILED SEARCH\n => SKIPPING PROCCESS + PLOT\n"},
      {"every depth beyond Zbot", 110, {1200, 1300}, true, "400\n", false, false,
       " DATA OUT OF RANGE\n => SKIPPING PROCCESS + PLOT\n"},
      {"depth test switched off by 51", 110, {100, 2000}, true, "51\nn\n500\n", true, false,
       " WITHOUT DEPTH SELECTION  \n Number of data =       2\n"},
      {"numbers out of every range", 110, {100, 101}, true, "0\n98\n501\n-400\n1000\n", false,
       false, nullptr},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.what);
    load(v.id, {});
    for (std::size_t k = 0; k < v.depths.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      for (int j = 1; j <= welldat.nvar; ++j) welldat.rwd1(i, j) = 20.0f;
      welldat.rwd1(i, 1) = v.depths[k];
    }
    welldat.ndat = v.id == 0 ? 0 : static_cast<int>(v.depths.size());
    statkept.ltestdepth = v.ltestdepth;
    Console con(std::string(v.typed) + "99\n");
    iocom.lwito[2] = 0;  // the menu head only
    const int level = runinfo3com.level;
    statplot(0);
    EXPECT_EQ(runinfo3com.level, level);
    EXPECT_EQ(con.unread(), "");
    const std::string t = con.text();
    EXPECT_EQ(t.find(" Depth init = ") != std::string::npos, v.report) << t;
    EXPECT_EQ(t.find(" AzCmax statistics\n") != std::string::npos, v.stats) << t;
    if (v.also) {
      EXPECT_NE(t.find(v.also), std::string::npos) << t;
    }
    EXPECT_FALSE(iocom.lplotopen);
  }
}

}  // namespace
}  // namespace torvanik
