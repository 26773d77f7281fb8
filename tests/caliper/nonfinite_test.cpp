// Rows whose depth, azimuth, calipers or RB are unknown (not finite numbers), through the
// whole classification of a page: the driver's Cmax index, couple code, DC and RB flags,
// the categories of both schemes and the flags of every caliper test. An unknown value
// takes no side: a test that reads it neither passes nor fails the row.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "caliper/caliper.h"
#include "caliper/couples.h"
#include "caliper/testflags.h"
#include "logpage_test_fixture.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using namespace torvanik::calipertest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kU = testflag::undecided;

// A test and how its flags are read: the work code column after the command, with or
// without RB data (the last section that runs writes the column).
struct TestRun {
  const char* name;
  int cmd;
  bool hasrb;
};
const TestRun kTests[] = {
    {"ASE partial", 332, false}, {"ASE global", 332, true}, {"ASE Csize", 322, true},
    {"ADE partial", 334, false}, {"ADE global", 334, true}, {"ADE Csize", 324, true},
    {"ARK Csize", 326, false},   {"ARK C&RB", 326, true},   {"DC>16", 350, true},
    {"Cmin>BS+T", 365, true},    {"U1or2", 351, true},
};
const std::set<std::string> kEvery = {"DC",        "RB",        "ASE partial", "ASE global",
                                      "ASE Csize", "ADE partial", "ADE global", "ADE Csize",
                                      "ARK Csize", "ARK C&RB",  "DC>16",     "Cmin>BS+T",
                                      "U1or2"};

// A row of the window and where it ends up. The page parameters of the fixture: gauge
// bounds 24 and 26, C1sat 37, C2sat 32, Cdiff 4, RBCmax threshold 10. The depth and the
// azimuth (P1Az, and AzCmax as stored) of the row are known unless the row says otherwise.
struct Row {
  const char* what;
  float c1, c2, rb;
  int k, c, d, r;  // Cmax index, couple code, DC and RB flags of the driver
  int cat8, cat7;  // category codes of the two schemes
  std::set<std::string> passes;     // the tests that keep the row
  std::set<std::string> undecided;  // the tests that neither keep nor reject it
  float depth = 0, p1az = 0, azcmax = 0;  // 0: as the fixture has them
};
constexpr int kUD = csize::undetermined;

const std::vector<Row>& rows() {
  static const std::vector<Row> v = {
      // Known rows, one of each family.
      {"ASE row", 30, 25, 45, 1, 60, 1, 1, 50, 60,
       {"DC", "RB", "ASE partial", "ASE global", "ASE Csize", "Cmin>BS+T", "U1or2"}, {}},
      {"ARK row", 30, 23, 5, 1, 30, 1, 0, 20, 40, {"DC", "ARK Csize", "ARK C&RB", "U1or2"}, {}},
      {"ADE row", 31, 27, 45, 1, 80, 1, 1, 70, 70,
       {"DC", "RB", "ADE partial", "ADE global", "ADE Csize", "Cmin>BS+T", "U1or2"}, {}},
      // A caliper that is not finite: the pair has no Cmin, no Cmax, no bearing of Cmax and
      // no difference. No test decides on it; both schemes hold it WO.
      {"ASE row, C1 NaN", kNaN, 25, 45, 2, kUD, kU, kU, 80, 30, {}, kEvery},
      {"ASE row, C2 NaN", 30, kNaN, 45, 2, kUD, kU, kU, 80, 30, {}, kEvery},
      {"ADE row, C1 and C2 NaN", kNaN, kNaN, 45, 2, kUD, kU, kU, 80, 30, {}, kEvery},
      {"ARK row, C1 NaN", kNaN, 23, 5, 2, kUD, kU, kU, 80, 30, {}, kEvery},
      {"ASE row, C1 +inf", kInf, 25, 45, 1, kUD, kU, kU, 80, 30, {}, kEvery},
      {"ASE row, C2 -inf", 30, -kInf, 45, 1, kUD, kU, kU, 80, 30, {}, kEvery},
      {"C2 +inf", 30, kInf, 45, 2, kUD, kU, kU, 80, 30, {}, kEvery},
      {"C1 -inf, C2 +inf", -kInf, kInf, 5, 2, kUD, kU, kU, 80, 30, {}, kEvery},
      {"C1 and C2 +inf", kInf, kInf, 45, 1, kUD, kU, kU, 80, 30, {}, kEvery},
      // An RB that is not finite: Cmax has no bearing. The RB test and the tests that need
      // it decide only where another of their conditions fails; an anisotropic row is WO.
      {"ASE row, RB NaN", 30, 25, kNaN, 1, 60, 1, kU, 80, 30,
       {"DC", "ASE partial", "ASE Csize", "Cmin>BS+T", "U1or2"}, {"RB", "ASE global"}},
      {"ARK row, RB NaN", 30, 23, kNaN, 1, 30, 1, kU, 80, 30, {"DC", "ARK Csize", "U1or2"},
       {"RB", "ARK C&RB"}},
      {"ADE row, RB +inf", 31, 27, kInf, 1, 80, 1, kU, 80, 30,
       {"DC", "ADE partial", "ADE Csize", "Cmin>BS+T", "U1or2"}, {"RB", "ADE global"}},
      {"ARK row, RB -inf", 30, 23, -kInf, 1, 30, 1, kU, 80, 30, {"DC", "ARK Csize", "U1or2"},
       {"RB", "ARK C&RB"}},
      {"gauge row, RB NaN", 25, 24.5f, kNaN, 1, 50, 0, kU, 40, 20,
       {"ASE Csize", "Cmin>BS+T", "U1or2"}, {"RB"}},
      // A row that cannot be placed (depth or azimuth unknown) is tested by nothing and
      // sorted into no category.
      {"ASE row, depth NaN", 30, 25, 45, 1, csize::untested, kU, kU, kU, kU, {}, kEvery, kNaN},
      {"ASE row, depth -inf", 30, 25, 45, 1, csize::untested, kU, kU, kU, kU, {}, kEvery, -kInf},
      {"ASE row, P1Az +inf", 30, 25, 45, 1, csize::untested, kU, kU, kU, kU, {}, kEvery, 0, kInf},
      // An AzCmax read from the file (type 210) that is not finite is read by no couple, DC
      // or threshold test; Cmax has no bearing (no RBCmax), as with an unknown RB.
      {"ADE row, AzCmax NaN", 31, 27, 45, 1, 80, 1, kU, 80, 30,
       {"DC", "ADE partial", "ADE Csize", "Cmin>BS+T", "U1or2"}, {"RB", "ADE global"}, 0, 0,
       kNaN},
      {"ARK row, AzCmax -inf", 30, 23, 5, 1, 30, 1, kU, 80, 30, {"DC", "ARK Csize", "U1or2"},
       {"RB", "ARK C&RB"}, 0, 0, -kInf},
  };
  return v;
}

class NonFinite : public LogPageTest {
 protected:
  // The rows of the table in window rows j = 1.., the driver's columns computed anew.
  void SetUp() override {
    LogPageTest::SetUp();
    Welldat& w = welldat;
    for (std::size_t t = 0; t < rows().size(); ++t) {
      const Row& r = rows()[t];
      const int i = kFixI1 + static_cast<int>(t);
      w.rwd1(i, w.jcol[w.islot[islot_c1]]) = r.c1;
      w.rwd1(i, w.jcol[w.islot[islot_c2]]) = r.c2;
      w.rwd1(i, w.jcol[w.islot[islot_rb]]) = r.rb;
      if (r.depth != 0) w.rwd1(i, w.jcol[w.islot[islot_depth]]) = r.depth;
      if (r.p1az != 0) w.rwd1(i, w.jcol[w.islot[islot_p1az]]) = r.p1az;
      if (r.azcmax != 0) w.rwd1(i, w.jcol[w.islot[islot_azcmax]]) = r.azcmax;
    }
    win = driver_columns();
    jc[0] = w.jcol[w.islot[islot_c1]];
    jc[1] = w.jcol[w.islot[islot_c2]];
  }
  int jc[2] = {0, 0};  // the rwd1 columns of C1 and C2

  // The work code column of the table rows after a command.
  std::vector<int> work() const {
    std::vector<int> v;
    for (std::size_t t = 0; t < rows().size(); ++t)
      v.push_back(welldat.iwd1(kFixI1 + static_cast<int>(t), iwd_work));
    return v;
  }
};

}  // namespace

TEST_F(NonFinite, ClassesCategoriesAndTestsOfEveryRow) {
  ASSERT_EQ(win.i1, kFixI1);
  ASSERT_LE(static_cast<int>(rows().size()), win.n);
  const std::vector<Row>& table = rows();

  log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, win.i1, win.i2, win.n, 356);
  const std::vector<int> cat8 = work();
  log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, win.i1, win.i2, win.n, 358);
  const std::vector<int> cat7 = work();
  std::vector<std::vector<int>> flags;
  for (const TestRun& t : kTests) {
    log_azcm_tst_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, win.i1, win.i2, win.n, jc,
                      t.hasrb, t.cmd);
    flags.push_back(work());
  }

  for (std::size_t t = 0; t < table.size(); ++t) {
    const Row& r = table[t];
    SCOPED_TRACE(r.what);
    const int i = kFixI1 + static_cast<int>(t);
    EXPECT_EQ(welldat.iwd1(i, iwd_cmax), r.k);
    EXPECT_EQ(welldat.iwd1(i, iwd_couple), r.c);
    EXPECT_EQ(welldat.iwd1(i, iwd_dctest), r.d);
    EXPECT_EQ(welldat.iwd1(i, iwd_rbtest), r.r);
    EXPECT_EQ(cat8[t], r.cat8);
    EXPECT_EQ(cat7[t], r.cat7);
    std::set<std::string> passed, undecided;
    auto sort = [&](const std::string& name, int flag) {
      if (flag == testflag::passed) passed.insert(name);
      if (flag == testflag::undecided) undecided.insert(name);
      EXPECT_TRUE(flag == testflag::passed || flag == testflag::failed ||
                  flag == testflag::undecided)
          << name << " " << flag;
    };
    sort("DC", welldat.iwd1(i, iwd_dctest));
    sort("RB", welldat.iwd1(i, iwd_rbtest));
    for (std::size_t k = 0; k < std::size(kTests); ++k) sort(kTests[k].name, flags[k][t]);
    EXPECT_EQ(passed, r.passes);
    EXPECT_EQ(undecided, r.undecided);
  }
}

// The categories of codes and flags written directly: a pair whose couple is undetermined
// is WO in both schemes whatever its DC and RB flags say, and an untested row gets no
// category (old work codes 99).
TEST_F(LogPageTest, UndeterminedAndUntestedCodesWrittenDirectly) {
  struct Row {
    int c, d, r, want8, want7;
  };
  const Row rows[] = {
      {kUD, testflag::failed, testflag::passed, 80, 30},
      {kUD, testflag::passed, testflag::failed, 80, 30},
      {kUD, testflag::passed, testflag::passed, 80, 30},
      {kUD, kU, kU, 80, 30},
      {csize::untested, testflag::passed, testflag::passed, kU, kU},
      {csize::untested, testflag::failed, kU, kU, kU},
  };
  const int n = static_cast<int>(std::size(rows));
  for (int cmd : {356, 358}) {
    for (int k = 0; k < n; ++k) {
      welldat.iwd1(2 + k, iwd_couple) = rows[k].c;
      welldat.iwd1(2 + k, iwd_dctest) = rows[k].d;
      welldat.iwd1(2 + k, iwd_rbtest) = rows[k].r;
      welldat.iwd1(2 + k, iwd_work) = 99;
    }
    if (cmd == 356) {
      log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, 2, n + 1, n, cmd);
    } else {
      log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, 2, n + 1, n, cmd);
    }
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(welldat.iwd1(2 + k, iwd_work), cmd == 356 ? rows[k].want8 : rows[k].want7)
          << cmd << " row " << k;
    }
  }
}
