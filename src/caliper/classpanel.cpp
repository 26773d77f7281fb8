// The drawing side of the panel procedure: framing a panel, picking the rows of a
// class into the scratch columns and drawing them.
#include "caliper/classpanel.h"

#include <cmath>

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

void classdraw(int i1, int m) {
  if (m < 1) return;
  ussymbol(&welldat.rwd1(i1, rwd_panelx), &welldat.rwd1(i1, rwd_panely), m);
}

int classcoded(std::string_view code, std::string_view label, int icodecol, int key, int i1,
               int n) {
  const int m = classselect(icodecol, key, i1, n);
  classreport_coded(code, label, n, m);
  classdraw(i1, m);
  return m;
}

int classpanel(int isub, int ixaxis, int iannot, std::string_view code, std::string_view label,
               int icodecol, int key, int i1, int n) {
  classframe(isub, ixaxis, iannot, code);
  return classcoded(code, label, icodecol, key, i1, n);
}

bool rbcmaxknown(int i) { return !std::isnan(welldat.rwd1(i, rwd_rbcmax)); }

void classcodes(int (*rule)(int, int, int, int), int iwkcol, int cpcol, int idccol, int irbcol,
                int i1, int i2) {
  constexpr int kSS = 110;
  for (int i = i1; i <= i2; ++i) {
    int& cell = welldat.iwd1(i, iwkcol);
    const int idc = welldat.iwd1(i, idccol);
    const int icouple = idc != 0 && !rbcmaxknown(i) ? kSS : welldat.iwd1(i, cpcol);
    cell = rule(icouple, idc, welldat.iwd1(i, irbcol), cell);
  }
}

void classpanels(const ClassPanelRow* rows, int nrows, int icodecol, int i1, int n) {
  for (int k = 0; k < nrows; ++k) {
    const ClassPanelRow& r = rows[k];
    classpanel(r.isub, 14, r.iannot, r.code, r.label, icodecol, r.key, i1, n);
  }
}

}  // namespace torvanik
