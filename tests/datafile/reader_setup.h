// The data reader's set-up for the tests: nvar variables from the first nvar of nfcol file
// columns into as many array columns, after iskip header lines (the title on line 1, the
// column names on line 2), three rows shown.
#pragma once
#include "datafile/colreader.h"

inline void set_reader(int nvar, int nfcol, int iskip = 2) {
  torvanik::Readrealsetup& s = torvanik::readrealsetup;
  s = torvanik::Readrealsetup{};
  s.ndisp = 3;
  s.iskip = iskip;
  s.ititle = 1;
  s.iheader = 2;
  s.nvar = nvar;
  for (int k = 1; k <= nvar; ++k) {
    s.jfcol[k] = k;
    s.jcol[k] = k;
  }
  s.nfcol = nfcol;
}
