// The synthetic benchmark well loaded into the well record as a type 200 data set whose
// default depth window holds every row.
#pragma once

#include "synthwell.h"
#include "well/welldat.h"
#include "well/wellpara.h"

namespace benchwell {

inline void loadtype200() {
  using namespace torvanik;
  int id = 0;
  wdtype(id, 5);
  id = 200;
  wdtype(id, 1);
  Welldat& w = welldat;
  float v[kVars];
  for (int i = 0; i < kRows; ++i) {
    row(i, v);
    for (int k = 1; k <= kVars; ++k) w.rwd1(i + 1, w.jcol[k]) = v[k - 1];
  }
  w.ndat = kRows;
  w.ncol = w.nvar;
  for (int k = 1; k <= w.nvar; ++k) w.namcol[w.jcol[k]] = w.namvar[k];
  wellpara.ztop = 0.0f;
  wellpara.zbot = 1000.0f;
}

}  // namespace benchwell
