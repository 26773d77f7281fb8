// Rows whose calipers or RB are not finite, through the whole classification of a page:
// the driver's Cmax index, couple code, DC and RB flags, the categories of both schemes
// and the flags of every caliper test. A value that is not a number satisfies no
// comparison, so it passes no test; an infinity is a number beyond every bound.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "caliper/caliper.h"
#include "logpage_test_fixture.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using namespace torvanik::calipertest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A row of the window and where it ends up. The page parameters of the fixture: gauge
// bounds 24 and 26, C1sat 37, C2sat 32, Cdiff 4, RBCmax threshold 10.
struct Row {
  const char* what;
  float c1, c2, rb;
  int k, c, d, r;  // Cmax index, couple code, DC and RB flags of the driver
  int cat8, cat7;  // category codes of the two schemes
  std::set<std::string> passes;  // the tests below that keep the row
};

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
    {"Cmin>BS+T", 365, true},
};

const std::vector<Row>& rows() {
  static const std::vector<Row> v = {
      // Finite rows, one of each family.
      {"ASE row", 30, 25, 45, 1, 60, 1, 1, 50, 60,
       {"DC", "RB", "ASE partial", "ASE global", "ASE Csize", "Cmin>BS+T"}},
      {"ARK row", 30, 23, 5, 1, 30, 1, 0, 20, 40, {"DC", "ARK Csize", "ARK C&RB"}},
      {"ADE row", 31, 27, 45, 1, 80, 1, 1, 70, 70,
       {"DC", "RB", "ADE partial", "ADE global", "ADE Csize", "Cmin>BS+T"}},
      // A caliper that is not a number: the pair has no Cmin and no Cmax (S+S, WO), and
      // no DC difference. The RB test still decides on RB (RBCmax = RB + 90 for caliper 2).
      {"ASE row, C1 NaN", kNaN, 25, 45, 2, 110, 0, 1, 80, 30, {"RB", "Cmin>BS+T"}},
      {"ASE row, C2 NaN", 30, kNaN, 45, 2, 110, 0, 1, 80, 30, {"RB", "Cmin>BS+T"}},
      {"ADE row, C1 and C2 NaN", kNaN, kNaN, 45, 2, 110, 0, 1, 80, 30, {"RB", "Cmin>BS+T"}},
      {"ARK row, C1 NaN", kNaN, 23, 5, 2, 110, 0, 1, 80, 30, {"RB", "Cmin>BS+T"}},
      // An RB that is not finite: no bearing of Cmax. The RB test and every test that needs
      // Cmax along or oblique to the top of the hole fail; an anisotropic row is WO.
      {"ASE row, RB NaN", 30, 25, kNaN, 1, 60, 1, 0, 80, 30,
       {"DC", "ASE partial", "ASE Csize", "Cmin>BS+T"}},
      {"ARK row, RB NaN", 30, 23, kNaN, 1, 30, 1, 0, 80, 30, {"DC", "ARK Csize"}},
      {"ADE row, RB +inf", 31, 27, kInf, 1, 80, 1, 0, 80, 30,
       {"DC", "ADE partial", "ADE Csize", "Cmin>BS+T"}},
      {"ARK row, RB -inf", 30, 23, -kInf, 1, 30, 1, 0, 80, 30, {"DC", "ARK Csize"}},
      // An infinite caliper is a number above (or below) every bound, like any huge value.
      {"ASE row, C1 +inf", kInf, 25, 45, 1, 70, 1, 1, 50, 60,
       {"DC", "RB", "ASE partial", "ASE global", "ASE Csize", "DC>16", "Cmin>BS+T"}},
      {"ASE row, C2 -inf", 30, -kInf, 45, 1, 30, 1, 1, 30, 50, {"DC", "RB", "ARK Csize", "DC>16"}},
      {"C2 +inf", 30, kInf, 45, 2, 90, 1, 1, 70, 70,
       {"DC", "RB", "ADE partial", "ADE global", "ADE Csize", "DC>16", "Cmin>BS+T"}},
      {"C1 -inf, C2 +inf", -kInf, kInf, 5, 2, 40, 1, 1, 30, 50, {"DC", "RB", "ARK Csize", "DC>16"}},
      // Both +inf: their difference is not a number, so the DC test fails.
      {"C1 and C2 +inf", kInf, kInf, 45, 1, 110, 0, 1, 80, 30, {"RB", "Cmin>BS+T"}},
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
    std::set<std::string> passed;
    if (welldat.iwd1(i, iwd_dctest) == 1) passed.insert("DC");
    if (welldat.iwd1(i, iwd_rbtest) == 1) passed.insert("RB");
    for (std::size_t k = 0; k < std::size(kTests); ++k)
      if (flags[k][t] == 1) passed.insert(kTests[k].name);
    EXPECT_EQ(passed, r.passes);
  }
}
