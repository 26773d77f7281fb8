// The caliper test painter on the fixture page: console text, panels, symbols, work code
// column, scratch columns and routine trace, one table over the test commands with and
// without RB; the flag rules on codes written directly; the DC threshold series.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "caliper/caliper.h"
#include "caliper/testflags.h"
#include "logpage_test_fixture.h"
#include "text_lines.h"
#include "well/welldat.h"
#include "well/wellpara.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using namespace torvanik::calipertest;

namespace {

// One expected panel: its title and the isub and iannot values checked by expect_frame, the label
// of its report block, and m, which is both the number of symbols drawn and the retained count
// printed in its block.
struct TPanel {
  std::string title;
  int isub, iannot;
  std::string label;
  int m;
};
// One command with its panels in drawing order; when touched is true, each window row of the work
// code column must end up 1, 0 or undecided.
struct TCase {
  int cmd;
  std::vector<TPanel> panels;
  std::set<int> ones;  // window rows j holding 1 afterwards (others 0, j 22 undecided)
  bool touched = true; // false: the work code column keeps its sentinel
};

// Report labels shared by several tables; run_table puts a blank in front of each when it builds
// the expected text.
const char* const kAseKO = "ASE global test 3 failed: DC & CSize & RB";
const char* const kAseOK = "ASE global test 3 OK: DC & CSize & RB";
const char* const kAsePart = "ASE partial test 2 OK: DC & CSize";
const char* const kAdeKO = "ADE global test 3 failed: DC & CSize & RB";
const char* const kAdeOK = "ADE global test 3 OK: DC & CSize & RB";
const char* const kAdePart = "ADE partial test 2 OK: DC & CSize";
const char* const kRBn = "RB Negative test";
const char* const kRBp = "RB Positive test";
const char* const kDCn = "|DC| Negative test";
const char* const kDCp = "|DC| Positive test";

// Adds a..b inclusive to the given set; for example range(10, 16, {21}) gives rows 10 to 16 and
// 21.
std::set<int> range(int a, int b, std::set<int> more = {}) {
  for (int j = a; j <= b; ++j) more.insert(j);
  return more;
}
// Every window row 1..kFixN that is not in out, for commands that set 1 on nearly all rows.
std::set<int> allbut(std::set<int> out) {
  std::set<int> s;
  for (int j = 1; j <= kFixN; ++j)
    if (!out.count(j)) s.insert(j);
  return s;
}

// Built once in a function-local static and shared by both tables as command 350. Panel k has isub
// 11 + k, iannot 4 (2 on the last panel), and m falling from 20 to 1 as the threshold grows; the
// title rounds the threshold to one decimal and the label shows three.
const std::vector<TPanel>& dcseries() {
  static const std::vector<TPanel> v = [] {
    const char* t[9] = {"1.0", "1.4", "2.0", "2.8", "4.0", "5.7", "8.0", "11.3", "16.0"};
    const char* l[9] = {"1.000", "1.414", "2.000", "2.828", "4.000", "5.657", "8.000", "11.314",
                        "16.000"};
    const int m[9] = {20, 16, 14, 14, 13, 4, 3, 2, 1};
    std::vector<TPanel> r;
    for (int k = 0; k < 9; ++k) {
      // Right-aligns the value in ten characters after "|DC| > " and one extra blank; "11.314" is
      // six long, so four blanks come before it, giving "|DC| >      11.314".
      std::string lab = std::string("|DC| > ") + " " + std::string(10 - std::string(l[k]).size(), ' ') + l[k];
      r.push_back({std::string("DC>") + t[k], 11 + k, k == 8 ? 2 : 4, lab, m[k]});
    }
    return r;
  }();
  return v;
}

// The seven panels of command 351, shared by both tables.
const std::vector<TPanel> kSat = {
    {"S1&2", 10, 4, "S1&2 : C1 & C2 saturated:", 2},     {"S1", 13, 4, "S1 : C1 saturated:", 5},
    {"S2", 14, 4, "S2 : C2 saturated:", 5},              {"Smax", 11, 4, "Smax : Cmax saturated:", 6},
    {"Smin", 12, 4, "Smin : Cmin saturated:", 4},        {"U1&2", 16, 2, "U1&2 : C1 & C2 unsaturated:", 14},
    {"U1or2", 15, 4, "U1or2 : C1 or C2 unsaturated:", 20},
};

// Expected pages when the RB column is present; 354 draws two panels yet leaves the work column at
// its sentinel, and 301, 355 and 400 print and draw nothing.
const std::vector<TCase>& withrb() {
  static const std::vector<TCase> v = {
      {321,
       {{"ASE tst KO", 8, 2, kAseKO, 20}, {"Cmin><G", 4, 4, "Cmin><G:", 17},
        {"RBtest<0", 6, 4, kRBn, 6}, {"DC<4.0", 5, 4, kDCn, 9}},
       {6, 7, 8, 9, 23}},
      {322,
       {{"ASE DC&C&RB OK", 8, 2, kAseOK, 2}, {"Cmin=G", 4, 4, "Cmin = G:", 5},
        {"RBtest>0", 6, 4, kRBp, 16}, {"DC>4.0", 5, 4, kDCp, 13}},
       {6, 7, 8, 9, 23}},
      {323,
       {{"ADE tst KO", 8, 2, kAdeKO, 19}, {"R+x,G+x,S+S", 4, 4, "R+x,G+x,S+S:", 14},
        {"RBtest<0", 6, 4, kRBn, 6}, {"DC<4.0", 5, 4, kDCn, 9}},
       range(10, 16, {21})},
      {324,
       {{"ADE DC&C&RB OK", 8, 2, kAdeOK, 3}, {"E+E,E+S,S+E", 4, 4, "E+E or E+S or S+E:", 8},
        {"RBtest>0", 6, 4, kRBp, 16}, {"DC>4.0", 5, 4, kDCp, 13}},
       range(10, 16, {21})},
      {325,
       {{"C ARK<0", 4, 4, "ARK < 0 test R+R,R+G,G+x,E+x,S+x:", 19},
        {"ARK C&RB KO", 7, 2, "ARK < 0 test (Csize or RBCmax) non ARK", 21},
        {"RBtest>0", 6, 4, kRBp, 16}},
       {4}},
      {326,
       {{"R+E,R+S", 4, 4, "ARK possible R+E or R+S:", 3},
        {"ARK C&RB OK", 7, 2, "ARK test OK (R+E or R+S) & RBCmax up/down:", 1},
        {"RBtest<0", 6, 4, kRBn, 6}},
       {4}},
      {332,
       {{"ASE DC&C OK", 5, 4, kAsePart, 3}, {"ASE DC&C&RB OK", 6, 2, kAseOK, 2},
        {"DC>4.0", 4, 4, kDCp, 13}},
       {7, 9}},
      {334,
       {{"ADE DC&C OK", 5, 4, kAdePart, 5}, {"ADE DC&C&RB OK", 6, 2, kAdeOK, 3},
        {"DC>4.0", 4, 4, kDCp, 13}},
       {11, 13, 16}},
      {350, dcseries(), {4}},
      {351, kSat, allbut({17, 18, 22})},
      {354, {{"RBtest<0", 6, 2, kRBn, 6}, {"RBtest>0", 5, 4, kRBp, 16}}, {}, false},
      {365, {{"Cmin > BS+T", 5, 4, "Cmin-BS  Positive test", 15}},
       allbut({1, 2, 3, 4, 5, 19, 20, 22})},
      {366, {{"Cmin < BS+T", 5, 2, "Cmin-BS Negative test", 7}},
       allbut({1, 2, 3, 4, 5, 19, 20, 22})},
      {301, {}, {}, false},
      {355, {}, {}, false},
      {400, {}, {}, false},
  };
  return v;
}

// Expected pages without RB: the RB panels and the ARK C&RB panel drop out, and 333 and 335 repeat
// 332 and 334.
const std::vector<TCase>& withoutrb() {
  static const std::vector<TCase> v = {
      {321, {{"Cmin><G", 4, 4, "Cmin><G:", 17}, {"DC<4.0", 5, 4, kDCn, 9}}, {6, 7, 8, 9, 23}},
      {322, {{"Cmin=G", 4, 4, "Cmin = G:", 5}, {"DC>4.0", 5, 4, kDCp, 13}}, {6, 7, 8, 9, 23}},
      {323,
       {{"R+x,G+x,S+S", 4, 4, "R+x,G+x,S+S:", 14}, {"DC<4.0", 5, 4, kDCn, 9}},
       range(10, 16, {21})},
      {324,
       {{"E+E,E+S,S+E", 4, 4, "E+E or E+S or S+E:", 8}, {"DC>4.0", 5, 4, kDCp, 13}},
       range(10, 16, {21})},
      {325, {{"C ARK<0", 4, 4, "ARK < 0 test R+R,R+G,G+x,E+x,S+x:", 19}}, {3, 4, 5}},
      {326, {{"R+E,R+S", 4, 4, "ARK possible R+E or R+S:", 3}}, {3, 4, 5}},
      {332, {{"ASE DC&C OK", 5, 4, kAsePart, 3}, {"DC>4.0", 4, 4, kDCp, 13}}, {7, 8, 9}},
      {333, {{"ASE DC&C OK", 5, 4, kAsePart, 3}, {"DC>4.0", 4, 4, kDCp, 13}}, {7, 8, 9}},
      {334,
       {{"ADE DC&C OK", 5, 4, kAdePart, 5}, {"DC>4.0", 4, 4, kDCp, 13}},
       {11, 12, 13, 16, 21}},
      {335,
       {{"ADE DC&C OK", 5, 4, kAdePart, 5}, {"DC>4.0", 4, 4, kDCp, 13}},
       {11, 12, 13, 16, 21}},
      {350, dcseries(), {4}},
      {351, kSat, allbut({17, 18, 22})},
      {354, {}, {}, false},
      {365, {{"Cmin > BS+T", 5, 4, "Cmin-BS  Positive test", 15}},
       allbut({1, 2, 3, 4, 5, 19, 20, 22})},
      {366, {{"Cmin < BS+T", 5, 2, "Cmin-BS Negative test", 7}},
       allbut({1, 2, 3, 4, 5, 19, 20, 22})},
  };
  return v;
}

// Reads axis type iaxis through s1axis1 into a blank buffer of axlablen characters and returns it
// right-trimmed; the numeric outputs are discarded.
std::string axislabel(int iaxis) {
  float u1, u2, w1, w2, wd, las;
  std::string lab(axlablen, ' ');
  int nd, ns, nl;
  s1axis1(u1, u2, w1, w2, wd, las, lab, nd, ns, nl, iaxis, 3);
  return rtrim(lab);
}

const int kJc[2] = {3, 4};  // rwd1 columns of C1 and C2 of type 210

// Runs the routine on the fixture's work, couple, DC and RB columns over rows i1..i2 with n = i2 -
// i1 + 1; the defaults cover the whole window.
void tst(int cmd, bool hasrb, int i1 = kFixI1, int i2 = kFixI2) {
  log_azcm_tst_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, i1, i2, i2 - i1 + 1, kJc, hasrb,
                    cmd);
}

}  // namespace

class TestPanels : public LogPageTest {
 protected:
  // SetUp is called again for each case, so every command starts from the same fixture data and
  // axis labels.
  void run_table(const std::vector<TCase>& table, bool hasrb) {
    for (const TCase& tc : table) {
      SCOPED_TRACE("command " + std::to_string(tc.cmd) + (hasrb ? " with RB" : " without RB"));
      SetUp();
      // The expected flags assume C1 and C2 sit in the columns passed as kJc.
      ASSERT_EQ(welldat.jcol[welldat.islot[islot_c1]], kJc[0]);
      ASSERT_EQ(welldat.jcol[welldat.islot[islot_c2]], kJc[1]);
      // The tables without RB expect an RB flag of 1 on every window row.
      if (!hasrb)
        for (int i = kFixI1; i <= kFixI2; ++i) welldat.iwd1(i, iwd_rbtest) = 1;
      // Axis labels before the call; an axis type that gets no panel must still show this label
      // afterwards.
      const std::string lab3 = axislabel(3), lab14 = axislabel(14);
      const int level0 = runinfo3com.level;
      tst(tc.cmd, hasrb);
      EXPECT_EQ(runinfo3com.level, level0);

      // Tested: the rows whose test was decided, every window row but j 22, whose pair
      // has an unknown caliper (no test keeps or rejects it).
      std::string want;
      // One block per panel, in panel order, each with kFixN - 1 tested rows and m retained;
      // OneBlockByteForByte shows 22 tested, so kFixN is 23.
      for (const TPanel& p : tc.panels) want += reportblock(" " + p.label, kFixN - 1, p.m);
      EXPECT_EQ(text(), want);

      const auto got = panels();
      ASSERT_EQ(got.size(), tc.panels.size());
      std::string last3 = lab3, last14 = lab14;
      // Commands 350 and 351 frame on axis type 14 and all others on 3, so afterwards each type's
      // label must equal the title of the last panel framed on it.
      for (std::size_t k = 0; k < got.size(); ++k) {
        const TPanel& w = tc.panels[k];
        const Panel& g = got[k];
        SCOPED_TRACE(w.title);
        expect_frame(g, w.isub, w.iannot, w.title, 1e-3);
        EXPECT_EQ(static_cast<int>(g.symbols.size()), w.m);
        (tc.cmd == 350 || tc.cmd == 351 ? last14 : last3) = w.title;
      }
      // The x axis of each panel: the title is the label of the axis type it framed on.
      EXPECT_EQ(axislabel(3), last3);
      EXPECT_EQ(axislabel(14), last14);

      // Window row j lives at row i = j + 1. For 321, j 6 gives row 7 the value 1 and j 22 gives
      // row 23 undecided. Row 1 and rows past kFixN keep kSentinel.
      for (int i = 1; i <= kFixRows; ++i) {
        const int j = i - 1;
        int want_flag = kSentinel;
        // The pair of j 22 has an unknown caliper: every test that reads it is undecided.
        if (tc.touched && j >= 1 && j <= kFixN)
          want_flag = tc.ones.count(j) ? 1 : j == 22 ? testflag::undecided : 0;
        EXPECT_EQ(welldat.iwd1(i, iwd_work), want_flag) << "row " << i;
      }
      // Every recorded device call must carry only finite numbers, even with the NaN row present.
      EXPECT_TRUE(all_finite(recdev::calls()));
    }
  }
};

TEST_F(TestPanels, PagesOfEveryCommandWithRB) { run_table(withrb(), true); }

TEST_F(TestPanels, PagesOfEveryCommandWithoutRB) { run_table(withoutrb(), false); }

// The block layout: a rule, the label, the tested and retained counts right-aligned, and a closing
// rule; 20 retained is the m of the first panel of 321.
TEST_F(TestPanels, OneBlockByteForByte) {
  tst(321, true);
  const auto lines = lines_of(text());
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], " -------------------------------------------");
  EXPECT_EQ(lines[1], " ASE global test 3 failed: DC & CSize & RB");
  EXPECT_EQ(lines[2], " Number of   tested data =      22");
  EXPECT_EQ(lines[3], " Number of retained data =      20");
  EXPECT_EQ(lines[4], " -------------------------------------------");
}

TEST_F(TestPanels, ScratchColumnsHoldTheLastPanel) {
  tst(321, true);
  // The last panel of 321 is "DC<": the nine rows with DC flag 0, in row order.
  const int d0[9] = {1, 5, 6, 10, 14, 15, 18, 20, 23};
  // Point k of the last panel is stored at row 2 + k. For example j 5 gives x = 7.5 * 5 = 37.5 and
  // y = 450 + 5 * 4 = 470. Row 1 holds -1 in both columns.
  for (int k = 0; k < 9; ++k) {
    const int j = d0[k];
    EXPECT_EQ(welldat.rwd1(2 + k, rwd_panelx), 7.5f * static_cast<float>(j)) << k;
    EXPECT_EQ(welldat.rwd1(2 + k, rwd_panely), 450.0f + 5.0f * static_cast<float>(j - 1)) << k;
  }
  EXPECT_EQ(welldat.rwd1(1, rwd_panelx), -1.0f);
  EXPECT_EQ(welldat.rwd1(1, rwd_panely), -1.0f);
}

// Each case rewrites rows 2..9 and runs only those rows; work codes start at 99, so a row the
// routine leaves alone stays visible, and row 10 must keep kSentinel.
TEST_F(TestPanels, FlagRulesOnCodesWrittenDirectly) {
  // Rows 2..9: couple, DC flag, RB flag, including values the driver never writes.
  struct Row {
    int c, d, r;
  };
  const Row rows[8] = {{60, 1, 1}, {60, 2, 2}, {55, 1, 1}, {90, 2, 1},
                       {40, 0, 2}, {30, 1, 1}, {50, 1, 0}, {100, 1, 0}};
  struct Case {
    int cmd;
    bool hasrb;
    std::vector<int> flags;       // work code column of rows 2..9 afterwards (99: untouched)
    std::vector<int> retained;    // the retained counts, in report order
  };
  // Eight 99s: 354 must leave every work code as it was.
  const std::vector<int> keep(8, 99);
  const Case cases[] = {
      {322, true, {1, 1, 0, 0, 0, 0, 1, 0}, {2, 3, 4, 5}},   // global, Csize, RB>0, DC>
      {321, true, {1, 1, 0, 0, 0, 0, 1, 0}, {6, 5, 2, 1}},   // global KO, Csize KO, RB<0, DC<
      {332, true, {1, 1, 0, 0, 0, 0, 0, 0}, {3, 2, 5}},      // partial, global, DC>
      {332, false, {1, 1, 0, 0, 0, 0, 1, 0}, {3, 5}},
      {324, true, {0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 4, 5}},   // ADE global, Csize, RB>0, DC>
      {334, true, {0, 0, 0, 1, 0, 0, 0, 0}, {2, 1, 5}},
      {334, false, {0, 0, 0, 1, 0, 0, 0, 1}, {2, 5}},
      {326, true, {0, 0, 0, 0, 1, 0, 0, 0}, {2, 1, 2}},      // ARK Csize, ARK C&RB, RB<0
      {325, false, {0, 0, 0, 0, 1, 1, 0, 0}, {6}},
      {354, true, keep, {2, 4}},
      {365, true, {1, 1, 1, 1, 0, 0, 1, 1}, {6}},
      {366, false, {1, 1, 1, 1, 0, 0, 1, 1}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cmd) + (c.hasrb ? " RB" : ""));
    for (int i = 2; i <= 9; ++i) {
      welldat.iwd1(i, iwd_couple) = rows[i - 2].c;
      welldat.iwd1(i, iwd_dctest) = rows[i - 2].d;
      welldat.iwd1(i, iwd_rbtest) = rows[i - 2].r;
      welldat.iwd1(i, iwd_work) = 99;
    }
    take();
    tst(c.cmd, c.hasrb, 2, 9);
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(welldat.iwd1(i, iwd_work), c.flags[i - 2]) << "row " << i;
    EXPECT_EQ(welldat.iwd1(10, iwd_work), kSentinel);
    // A retained line starts with the 26-character prefix; substr(27) skips it and one more blank,
    // and stoi skips the rest of the padding.
    std::vector<int> got;
    for (const auto& l : lines_of(text()))
      if (l.rfind(" Number of retained data =", 0) == 0) got.push_back(std::stoi(l.substr(27)));
    EXPECT_EQ(got, c.retained);
  }
}

TEST_F(TestPanels, ThresholdsAreRepeatedSinglePrecisionProducts) {
  float d[9];
  // Exact float equality: values such as 1.99999988f instead of 2 pin the precision and order of
  // the multiplications, so a change in either shows.
  dcthresholds(4.0f, d);
  const float want[9] = {1.0f,        1.41421354f, 1.99999988f, 2.82842684f, 3.99999952f,
                         5.65685368f, 7.99999905f, 11.3137074f, 15.9999981f};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(d[k], want[k]) << k;
}

// The threshold at index 4 equals cdiff and the others scale from it. For 2.9 the series runs from
// 0.725 to 11.6. A cdiff of 0 makes every threshold 0. A negative cdiff makes every threshold
// negative, so each finite row passes |DC| > threshold.
TEST_F(TestPanels, ThresholdSeriesFollowsCdiff) {
  struct Case {
    float cdiff;
    std::vector<std::string> titles, labels;  // labels empty: not checked
    int all;  // every panel keeps this many rows (0: not checked)
  };
  const int finite = kFixN - 1;  // every row but j 22, whose difference is not a number
  const Case cases[] = {
      {2.9f,
       {"DC>0.7", "DC>1.0", "DC>1.4", "DC>2.1", "DC>2.9", "DC>4.1", "DC>5.8", "DC>8.2", "DC>11.6"},
       {"0.725", "1.025", "1.450", "2.051", "2.900", "4.101", "5.800", "8.202", "11.600"},
       0},
      {0.0f, {"DC>0.0", "DC>0.0", "DC>0.0", "DC>0.0", "DC>0.0", "DC>0.0", "DC>0.0", "DC>0.0", "DC>0.0"},
       {}, finite},
      {-2.0f,
       {"DC>-0.5", "DC>-0.7", "DC>-1.0", "DC>-1.4", "DC>-2.0", "DC>-2.8", "DC>-4.0", "DC>-5.7",
        "DC>-8.0"},
       {}, finite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cdiff);
    SetUp();
    wellpara.cdiff = c.cdiff;
    tst(350, true);
    const auto got = panels();
    ASSERT_EQ(got.size(), 9u);
    for (int k = 0; k < 9; ++k) {
      EXPECT_TRUE(got[static_cast<std::size_t>(k)].has_text(c.titles[static_cast<std::size_t>(k)]))
          << c.titles[static_cast<std::size_t>(k)];
      if (c.all > 0) {
        EXPECT_EQ(static_cast<int>(got[static_cast<std::size_t>(k)].symbols.size()), c.all);
      }
    }
    const auto lines = lines_of(text());
    ASSERT_EQ(lines.size(), 45u);
    for (int k = 0; k < 9; ++k) {
      const std::string& l = lines[static_cast<std::size_t>(5 * k + 1)];
      if (!c.labels.empty()) {
        const std::string& v = c.labels[static_cast<std::size_t>(k)];
        EXPECT_EQ(l, " |DC| >  " + std::string(10 - v.size(), ' ') + v);
      }
      if (c.all > 0) {
        EXPECT_EQ(lines[static_cast<std::size_t>(5 * k + 3)],
                  " Number of retained data =      " + std::to_string(c.all));
      }
    }
  }
}

TEST_F(TestPanels, EqualityAndNaN) {
  // j 6: |C1 - C2| exactly 1 is kept by the first threshold panel (1.0); the NaN row j 22
  // is undecided (no side) and kept by none. C1 equal to C1sat counts as saturated; a NaN
  // caliper does not.
  tst(350, true);
  const auto got = panels();
  ASSERT_EQ(got.size(), 9u);
  // Row 23 is j 22, the NaN row.
  EXPECT_EQ(welldat.iwd1(23, iwd_work), testflag::undecided);
  SetUp();
  // rwd1 columns 3 and 4 are C1 and C2 (kJc), and row i holds j = i - 1.
  welldat.rwd1(2, 3) = 37.0f;  // j 1: C1 = C1sat
  welldat.rwd1(3, 4) = 32.0f;  // j 2: C2 = C2sat
  tst(351, true);
  const auto lines = lines_of(text());
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[5 + 3], " Number of retained data =       6");   // S1: 5 + j 1
  EXPECT_EQ(lines[10 + 3], " Number of retained data =       6");  // S2: 5 + j 2
}

TEST_F(TestPanels, RowsOrColumnsOutOfRangeAreRefused) {
  struct Case {
    int flagcol, jc1, jc2, i1, i2, n;
  };
  // Each case changes one argument from flag column 1, columns 3 and 4, rows 2 to 24: flag column
  // 0, C2 column 16, C1 column 0, or a last row of 15001.
  for (const Case& c : {Case{0, 3, 4, 2, 24, 23}, Case{1, 3, 16, 2, 24, 23},
                        Case{1, 0, 4, 2, 24, 23}, Case{1, 3, 4, 2, 15001, 15000}}) {
    SetUp();
    const int level0 = runinfo3com.level;
    const int jc[2] = {c.jc1, c.jc2};
    log_azcm_tst_plot(c.flagcol, 2, 3, 5, c.i1, c.i2, c.n, jc, true, 321);
    EXPECT_TRUE(says(" ROWS OR COLUMNS OUT OF RANGE\n")) << text();
    EXPECT_TRUE(says(" log_azcm_tst_plot\n"));
    EXPECT_FALSE(says("Number of"));
    EXPECT_TRUE(recdev::calls().empty());
    EXPECT_EQ(runinfo3com.level, level0);
    // A refused call writes no work code.
    for (int i = 1; i <= kFixRows; ++i) EXPECT_EQ(welldat.iwd1(i, iwd_work), kSentinel);
  }
}

TEST_F(TestPanels, UnservedCommandsLookAtNoRow) {
  // The driver calls for every command, before a depth window is found too.
  const int level0 = runinfo3com.level;
  // Command 101 over an empty window (rows 0..0, n 0) prints nothing, draws nothing and keeps the
  // level.
  log_azcm_tst_plot(1, 2, 3, 5, 0, 0, 0, kJc, true, 101);
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(recdev::calls().empty());
  EXPECT_EQ(runinfo3com.level, level0);
}

// The output name is limited to 80 characters and the title to 50; the bool chooses the ade
// suffixes over the ase ones, and leading blanks of the input are dropped.
TEST(TestExportNames, BuiltFromTheTrimmedInputName) {
  std::string out, title;
  tstexportnames(padcut("synth.txt", 80), false, out, title);
  EXPECT_EQ(out, padcut("synth.txt_extr_ase.txt", 80));
  EXPECT_EQ(title, padcut("synth.txt_extracted_ASE", 50));
  tstexportnames(padcut("   dir/w.txt", 80), true, out, title);
  EXPECT_EQ(out, padcut("dir/w.txt_extr_ade.txt", 80));
  EXPECT_EQ(title, padcut("dir/w.txt_extracted_ADE", 50));
  const std::string n70(70, 'a');
  // 70 characters plus the 13 of "_extr_ase.txt" exceed 80, so only "_extr_ase." fits, and the
  // title is cut to 50 characters.
  tstexportnames(padcut(n70, 80), false, out, title);
  EXPECT_EQ(out, n70 + "_extr_ase.");
  EXPECT_EQ(title, std::string(50, 'a'));
  const std::string n80 = std::string(79, 'b') + "c";
  // An 80-character name leaves no room, so the output equals the input; the last character "c"
  // shows nothing was cut.
  tstexportnames(n80, false, out, title);
  EXPECT_EQ(out, n80);
}
