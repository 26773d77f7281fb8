// The drawing side of the panel procedure: framing a panel, picking the rows of a
// class into the scratch columns and drawing them.
#include "caliper/classpanel.h"

#include "caliper/couples.h"
#include "caliper/testflags.h"
#include "plot/symbols.h"
#include "well/welldat.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {
// Data column of a variable slot of the well data.
int slotcol(int slot) { return welldat.jcol[welldat.islot[slot]]; }
}  // namespace

void classframe(int isub, int ixaxis, int iannot, std::string_view title) {
  slogbox(isub, ixaxis, 1, iannot, title);
}

int classselect(int icodecol, int key, int i1, int n) {
  int m = 0;
  extractxy(&welldat.rwd1(i1, rwd_panelx), &welldat.rwd1(i1, rwd_panely), m,
            &welldat.rwd1(i1, slotcol(islot_azcmax)), &welldat.rwd1(i1, slotcol(islot_depth)),
            &welldat.iwd1(i1, icodecol), n, key);
  return m;
}

int classtested(Codes codes, int icodecol, int i1, int n) {
  int tested = 0;
  for (int i = i1; i < i1 + n; ++i) {
    const int c = welldat.iwd1(i, icodecol);
    tested += codes == Codes::couples ? csize::decides(c) : c != testflag::undecided;
  }
  return tested;
}

void classdraw(int i1, int m) {
  if (m < 1) return;
  ussymbol(&welldat.rwd1(i1, rwd_panelx), &welldat.rwd1(i1, rwd_panely), m);
}

int classcoded(std::string_view code, std::string_view label, Codes codes, int icodecol, int key,
               int i1, int n) {
  const int m = classselect(icodecol, key, i1, n);
  classreport_coded(code, label, classtested(codes, icodecol, i1, n), m);
  classdraw(i1, m);
  return m;
}

int classpanel(int isub, int ixaxis, int iannot, std::string_view code, std::string_view label,
               Codes codes, int icodecol, int key, int i1, int n) {
  classframe(isub, ixaxis, iannot, code);
  return classcoded(code, label, codes, icodecol, key, i1, n);
}

void classcodes(int (*rule)(int, int, int, int), int iwkcol, int cpcol, int idccol, int irbcol,
                int i1, int i2) {
  for (int i = i1; i <= i2; ++i) {
    int& cell = welldat.iwd1(i, iwkcol);
    const int idc = welldat.iwd1(i, idccol);
    const int irb = welldat.iwd1(i, irbcol);
    int icouple = welldat.iwd1(i, cpcol);
    if (icouple == csize::untested) {
      cell = testflag::undecided;
      continue;
    }
    // A pair with no Cmin and no Cmax, and an anisotropic section whose Cmax has no
    // bearing (neither along nor oblique to the top of the hole), are sorted as S+S is.
    if (icouple == csize::undetermined || (idc != testflag::failed && irb == testflag::undecided))
      icouple = csize::SS;
    cell = rule(icouple, idc, irb, cell);
  }
}

void classpanels(const ClassPanelRow* rows, int nrows, int icodecol, int i1, int n) {
  for (int k = 0; k < nrows; ++k) {
    const ClassPanelRow& r = rows[k];
    classpanel(r.isub, 14, r.iannot, r.code, r.label, Codes::verdicts, icodecol, r.key, i1, n);
  }
}

}  // namespace torvanik
