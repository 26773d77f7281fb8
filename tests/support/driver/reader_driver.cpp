// Driver commands for the reader of column data files: its set-up record, the reading
// of the data records, the header set-up, the column correspondence and the whole reader
// with the well data input's tables.
#include <algorithm>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "datafile/colreader.h"
#include "driver/driver.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

constexpr int kUnit = 12;

void show(const std::string& what, int v) {
  wline(iocom.outsunit, Line().item("driver:").item(what).i(v, 6));
}

// Opens FILE on unit 12 for reading; "-" leaves the unit closed.
bool open12(const std::string& f) {
  unit_close(kUnit);
  if (f == "-") return true;
  if (unit_open(kUnit, f, UnitMode::read)) return true;
  wline(iocom.outsunit, Line().item("driver: cannot open").item(f));
  return false;
}

// Rows 1, 2 and the last row stored, columns 1..ncol.
void show_rows(const float* rdat, int maxlines, int nlines, int ncol) {
  for (int i = 1; i <= nlines; ++i) {
    if (i > 2 && i < nlines) continue;
    Line l;
    l.item("driver: row").i(i, 5).raw(":");
    for (int j = 1; j <= ncol; ++j)
      l.f(rdat[static_cast<std::size_t>((i - 1) + (j - 1) * maxlines)], 9, 3);
    wline(iocom.outsunit, l);
  }
}

}  // namespace

// rdsetup ISKIP ITITLE NFCOL [JF:JC ...]: fills readrealsetup directly (one JF:JC pair
// per variable: its file column and array column).
TORVANIK_DRIVER(rdsetup) {
  Readrealsetup& s = readrealsetup;
  s.ndisp = 3;
  s.iskip = argi(a, 1);
  s.ititle = argi(a, 2);
  s.iheader = 0;
  s.nfcol = argi(a, 3);
  s.nvar = 0;
  for (std::size_t k = 4; k < a.size() && s.nvar < nrdfcol; ++k) {
    const std::string& p = a[k];
    const std::size_t c = p.find(':');
    ++s.nvar;
    s.jfcol[s.nvar] = std::stoi(p.substr(0, c));
    s.jcol[s.nvar] = std::stoi(p.substr(c + 1));
  }
}

// getfreal FILE MAXLINES MAXCOLS INTER: reads FILE (opened on unit 12, "-" for none)
// into an array of MAXLINES x MAXCOLS filled with -1, then shows the results.
TORVANIK_DRIVER(getfreal) {
  if (!open12(args(a, 1))) return;
  const int maxlines = argi(a, 2), maxcols = argi(a, 3);
  std::vector<float> rdat(static_cast<std::size_t>(std::max(0, maxlines) * std::max(0, maxcols)),
                          -1.0f);
  int ierr = -9, nlines = -9, ncol = -9;
  getfreal(ierr, nlines, ncol, rdat.data(), maxlines, maxcols, args(a, 1), kUnit, argi(a, 4));
  show("ierr", ierr);
  show("nlines", nlines);
  show("ncol", ncol);
  show("file open", unit_isopen(kUnit) ? 1 : 0);
  if (ierr != 1) show_rows(rdat.data(), maxlines, nlines, std::min(ncol, maxcols));
  unit_close(kUnit);
}
