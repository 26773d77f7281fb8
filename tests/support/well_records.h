// Well tests start from the well data set as after start-up, then give it a type and,
// once their rows are in, the texts of a loaded set.
#pragma once
#include <string_view>

#include "shell/runinfo.h"
#include "well/welldat.h"

namespace torvanik::testsupport {

// The record cleared, the type table filled and the type set to id (wdtype modes 5 and
// 1; their lines go to the console attached), with no rows.
inline void fresh_welldat(int id) {
  welldat = Welldat{};
  int t = 0;
  wdtype(t, 5);
  t = id;
  wdtype(t, 1);
}

// After the test's rows 1..ndat: the row count, the columns in use named after the
// variables that fill them, the title and the input file name.
inline void loaded_welldat(int ndat, std::string_view title, std::string_view filename) {
  Welldat& w = welldat;
  w.ndat = ndat;
  w.ncol = w.nvar;
  for (int k = 1; k <= w.nvar; ++k) w.namcol[w.jcol[k]] = w.namvar[k];
  w.title = padcut(title, 80);
  w.filename = padcut(filename, 80);
}

}  // namespace torvanik::testsupport
