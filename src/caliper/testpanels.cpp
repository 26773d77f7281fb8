// The caliper test painter of the depth-log pages: pass/fail flags of the ASE, ADE and
// ARK tests, the RB and DC test panels, the DC threshold series, the saturation and the
// bit-size panels. Its sections run one after the other, each only for the commands it
// serves; a command that no section serves draws nothing.
#include <cmath>
#include <string>

#include "caliper/caliper.h"
#include "caliper/classpanel.h"
#include "caliper/couples.h"
#include "caliper/testflags.h"
#include "console/fmtio.h"
#include "console/numtext.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/wellpara.h"

namespace torvanik {

namespace {
const PainterId kId{"log_azcm_tst_plot", " 4.3", "2019-02-26"};

bool is_any(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// A verdict: testflag passed or failed, or undecided where the test reads a value that
// is unknown.
int verdict(bool pass) { return pass ? testflag::passed : testflag::failed; }
// Both verdicts: failed when one of them fails, whatever the other; otherwise undecided
// when one of them is.
int both(int a, int b) {
  if (a == testflag::failed || b == testflag::failed) return testflag::failed;
  if (a == testflag::undecided || b == testflag::undecided) return testflag::undecided;
  return testflag::passed;
}

// The arguments of one call, shared by the sections.
struct TestCall {
  int flagcol, cpcol, dccol, rbcol, i1, i2, n;
  int jc1, jc2;

  int couple(int i) const { return welldat.iwd1(i, cpcol); }
  int dc(int i) const { return welldat.iwd1(i, dccol); }
  int rb(int i) const { return welldat.iwd1(i, rbcol); }
  float c1(int i) const { return welldat.rwd1(i, jc1); }
  float c2(int i) const { return welldat.rwd1(i, jc2); }

  // A test on the couple of row i: undecided for a pair with an unknown caliper and for
  // an untested row.
  int couple_in(int i, bool (*set)(int)) const {
    const int c = couple(i);
    return csize::decides(c) ? verdict(set(c)) : testflag::undecided;
  }
  // A test on the calipers of row i, which are known where the couple decides.
  template <class Test>
  int calipers(int i, Test test) const {
    return csize::decides(couple(i)) ? verdict(test(c1(i), c2(i))) : testflag::undecided;
  }
  // The DC and RB test columns read as passing on any value but failed (along: any value
  // but passed); an undecided flag stays undecided.
  static int flagnot(int v, int fail) {
    return v == testflag::undecided ? testflag::undecided : verdict(v != fail);
  }
  int dcpass(int i) const { return flagnot(dc(i), testflag::failed); }
  int rbpass(int i) const { return flagnot(rb(i), testflag::failed); }
  int rbalong(int i) const { return flagnot(rb(i), testflag::passed); }

  // Flag loop: the work code column of rows i1..i2 becomes the verdict of the rule.
  template <class Rule>
  void flags(Rule rule) const {
    const int last = i2;
    for (int i = i1; i <= last; ++i) welldat.iwd1(i, flagcol) = rule(i);
  }

  // A test panel: frame, the rows whose code column holds the key, report, symbols.
  void panel(int isub, int ixaxis, int iannot, std::string_view title, std::string_view label,
             int codecol, int key) const {
    classframe(isub, ixaxis, iannot, padcut(title, 20));
    picked(label, codecol, key);
  }
  // The rows of a panel already framed: select, report (the rows whose test the code
  // column decided as tested), draw.
  void picked(std::string_view label, int codecol, int key) const {
    const int m = classselect(codecol, key, i1, n);
    const Codes codes = codecol == cpcol ? Codes::couples : Codes::verdicts;
    classreport({label}, classtested(codes, codecol, i1, n), m);
    classdraw(i1, m);
  }
};

using namespace csize;
bool ase_csize(int c) { return is_any(c, {GG, GE, GS}); }
bool ade_csize(int c) { return is_any(c, {EE, ES, SE}); }
bool ark_csize(int c) { return is_any(c, {RE, RS}); }
bool cmax_saturated(int c) { return is_any(c, {RS, GS, ES, SS}); }
bool cmin_saturated(int c) { return is_any(c, {SE, SS}); }
bool none_saturated(int c) { return is_any(c, {RR, RG, RE, GG, GE, EE}); }
bool not_both_saturated(int c) { return c != SS; }
bool cmin_not_restricted(int c) { return !is_any(c, {RR, RG, RE, RS}); }

// The tests of one elongation family (ASE or ADE). Its global test commands are ko (failed)
// and ko + 1 (OK), its partial ones part and part + 1 (with the export).
struct ElongFamily {
  std::string_view name;  // "ASE" or "ADE"
  bool (*csize)(int couple);
  int ko, part;
  bool ade;  // the export flag
  std::string_view csok_title, csok_label, csko_title, csko_label;
};
constexpr ElongFamily kAse{"ASE", ase_csize, 321, 332, false,
                           "Cmin=G", "Cmin = G:", "Cmin><G", "Cmin><G:"};
constexpr ElongFamily kAde{"ADE", ade_csize, 323, 334, true,
                           "E+E,E+S,S+E", "E+E or E+S or S+E:", "R+x,G+x,S+S", "R+x,G+x,S+S:"};

void elongtests(const TestCall& t, const ElongFamily& f, bool hasrb, int cmd) {
  const int ko = f.ko, ok = f.ko + 1, part = f.part, exported = f.part + 1;
  const std::string name(f.name);
  const int wk = t.flagcol;
  // Partial test.
  if (cmd == part || cmd == exported) {
    t.flags([&](int i) { return both(t.dcpass(i), t.couple_in(i, f.csize)); });
    t.panel(5, 3, 4, name + " DC&C OK", name + " partial test 2 OK: DC & CSize", wk,
            testflag::passed);
  }
  // Global test, with the export of the second partial command.
  if (hasrb && is_any(cmd, {ko, ok, part, exported})) {
    t.flags([&](int i) {
      return both(both(t.dcpass(i), t.rbpass(i)), t.couple_in(i, f.csize));
    });
    if (cmd == ko) {
      t.panel(8, 3, 2, name + " tst KO", name + " global test 3 failed: DC & CSize & RB", wk,
              testflag::failed);
    } else {
      t.panel(cmd == ok ? 8 : 6, 3, 2, name + " DC&C&RB OK",
              name + " global test 3 OK: DC & CSize & RB", wk, testflag::passed);
      if (cmd == exported) tstexport(t.flagcol, t.i1, t.i2, f.ade);
    }
  }
  // Csize test.
  if (cmd == ko || cmd == ok) {
    t.flags([&](int i) { return t.couple_in(i, f.csize); });
    if (cmd == ok) {
      t.panel(4, 3, 4, f.csok_title, f.csok_label, wk, testflag::passed);
    } else {
      t.panel(4, 3, 4, f.csko_title, f.csko_label, wk, testflag::failed);
    }
  }
}

}  // namespace

std::string dctitle(std::string_view head, float value) {
  std::string num(50, ' ');
  int nchar = 0;
  real2charf1(num, nchar, 1, 50, value);
  std::string t(head);
  t += num.substr(0, static_cast<std::size_t>(nchar > 0 ? nchar : 0));
  return padcut(t, 20);
}

void dcthresholds(float cdiff, float dct0[9]) {
  const float s = std::sqrt(2.0f);
  dct0[0] = 0.25f * cdiff;
  for (int k = 1; k < 9; ++k) dct0[k] = s * dct0[k - 1];
}

void log_azcm_tst_plot(int flagcol, int cpcol, int dccol, int rbcol, int i1, int i2, int n,
                       const int jc[2], bool hasrb, int cmd) {
  // The rows and columns are checked only for a command that one section serves: the
  // driver calls for every command, before a depth window is found too.
  const bool serves = is_any(cmd, {321, 322, 323, 324, 325, 326, 332, 333, 334, 335, 350, 351,
                                   354, 365, 366});
  if (serves &&
      !painterargs_ok(kId, i1, i2, n, {flagcol, cpcol, dccol, rbcol}, {jc[0], jc[1]}))
    return;
  ssubinfo2(kId.name, kId.version, kId.date);
  if (!serves) {
    ssubexitinfo(kId.name, kId.version, kId.date);
    return;
  }
  const TestCall t{flagcol, cpcol, dccol, rbcol, i1, i2, n, jc[0], jc[1]};
  const int wk = flagcol;

  // 1-3. ASE tests; 4-6. ADE tests.
  elongtests(t, kAse, hasrb, cmd);
  elongtests(t, kAde, hasrb, cmd);
  // 7. ARK Csize test.
  if (cmd == 325 || cmd == 326) {
    t.flags([&](int i) { return t.couple_in(i, ark_csize); });
    if (cmd == 326) {
      t.panel(4, 3, 4, "R+E,R+S", "ARK possible R+E or R+S:", wk, testflag::passed);
    } else {
      t.panel(4, 3, 4, "C ARK<0", "ARK < 0 test R+R,R+G,G+x,E+x,S+x:", wk, testflag::failed);
    }
  }
  // 8. ARK C&RB test: Cmax along the top of the hole, no DC condition.
  if (hasrb && (cmd == 325 || cmd == 326)) {
    t.flags([&](int i) { return both(t.rbalong(i), t.couple_in(i, ark_csize)); });
    if (cmd == 326) {
      t.panel(7, 3, 2, "ARK C&RB OK", "ARK test OK (R+E or R+S) & RBCmax up/down:", wk,
              testflag::passed);
    } else {
      t.panel(7, 3, 2, "ARK C&RB KO", "ARK < 0 test (Csize or RBCmax) non ARK", wk,
              testflag::failed);
    }
  }
  // 9, 10. RB negative and positive, on the RB test column.
  if (hasrb && is_any(cmd, {321, 323, 326, 354}))
    t.panel(6, 3, cmd == 354 ? 2 : 4, "RBtest<0", "RB Negative test", rbcol, testflag::failed);
  if (hasrb && is_any(cmd, {322, 324, 325, 354}))
    t.panel(cmd == 354 ? 5 : 6, 3, 4, "RBtest>0", "RB Positive test", rbcol, testflag::passed);
  // 11, 12. DC negative and positive, on the DC test column.
  if (cmd == 321 || cmd == 323)
    t.panel(5, 3, 4, dctitle("DC<", wellpara.cdiff), "|DC| Negative test", dccol, testflag::failed);
  if (is_any(cmd, {322, 324, 332, 333, 334, 335}))
    t.panel(cmd == 322 || cmd == 324 ? 5 : 4, 3, 4, dctitle("DC>", wellpara.cdiff),
            "|DC| Positive test", dccol, testflag::passed);
  // 13. DC threshold series: each panel framed first, then its flags.
  if (cmd == 350) {
    float dct0[9];
    dcthresholds(wellpara.cdiff, dct0);
    for (int k = 1; k <= 9; ++k) {
      const float thr = dct0[k - 1];
      classframe(k + 10, 14, k == 9 ? 2 : 4, dctitle("DC>", thr));
      // Kept when |C1 - C2| reaches the threshold.
      t.flags([&](int i) {
        return t.calipers(i, [&](float c1, float c2) { return std::fabs(c1 - c2) >= thr; });
      });
      t.picked(std::string("|DC| > ") + " " + fmt_f(thr, 10, 3), wk, testflag::passed);
    }
  }
  // 14-20. Saturation panels.
  if (cmd == 351) {
    const float c1sat = wellpara.c1sat, c2sat = wellpara.c2sat;
    t.panel(10, 14, 4, "S1&2", "S1&2 : C1 & C2 saturated:", cpcol, csize::SS);
    t.flags([&](int i) { return t.calipers(i, [&](float c1, float) { return c1 >= c1sat; }); });
    t.panel(13, 14, 4, "S1", "S1 : C1 saturated:", wk, testflag::passed);
    t.flags([&](int i) { return t.calipers(i, [&](float, float c2) { return c2 >= c2sat; }); });
    t.panel(14, 14, 4, "S2", "S2 : C2 saturated:", wk, testflag::passed);
    t.flags([&](int i) { return t.couple_in(i, cmax_saturated); });
    t.panel(11, 14, 4, "Smax", "Smax : Cmax saturated:", wk, testflag::passed);
    t.flags([&](int i) { return t.couple_in(i, cmin_saturated); });
    t.panel(12, 14, 4, "Smin", "Smin : Cmin saturated:", wk, testflag::passed);
    t.flags([&](int i) { return t.couple_in(i, none_saturated); });
    t.panel(16, 14, 2, "U1&2", "U1&2 : C1 & C2 unsaturated:", wk, testflag::passed);
    t.flags([&](int i) { return t.couple_in(i, not_both_saturated); });
    t.panel(15, 14, 4, "U1or2", "U1or2 : C1 or C2 unsaturated:", wk, testflag::passed);
  }
  // 21. Bit-size panels: Cmin restricted (couples R+R to R+S) gives 0.
  if (cmd == 365 || cmd == 366) {
    t.flags([&](int i) { return t.couple_in(i, cmin_not_restricted); });
    if (cmd == 366) {
      t.panel(5, 3, 2, "Cmin < BS+T", "Cmin-BS Negative test", wk, testflag::failed);
    } else {
      t.panel(5, 3, 4, "Cmin > BS+T", "Cmin-BS  Positive test", wk, testflag::passed);
    }
  }
  ssubexitinfo(kId.name, kId.version, kId.date);
}

}  // namespace torvanik
