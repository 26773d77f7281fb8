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

// ---------------------------------------------------------------- the whole reader
namespace {

// The caller's side as the well data input holds it: unit 12, 10 variables, 15000 rows
// by 15 columns, an 80-character title and file name, 16-character names.
struct WellSide {
  std::string title = std::string(80, ' ');
  std::string filename = padded("well.txt", 80);
  int ndisp = 3, iskip = 2, ititle = 1, iheader = 2;
  int jcola[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int jfcola[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::string namvara[10];
  int nvar = 0;
  std::vector<float> rdat = std::vector<float>(15000 * 15, -1.0f);
  std::string namrcol[15];
  int nlines = -9, ncol = -9;
  WellSide() {
    for (auto& n : namvara) n = std::string(16, ' ');
    for (auto& n : namrcol) n = std::string(16, ' ');
  }
  static std::string padded(const std::string& s, std::size_t n) {
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
  }
};
WellSide& well() {
  static WellSide w;
  return w;
}

void say(const std::string& s) { wline(iocom.outsunit, Line().item("driver: " + s)); }

void show_tables() {
  WellSide& w = well();
  show("nvar", w.nvar);
  for (int k = 1; k <= w.nvar && k <= 10; ++k)
    say("var" + std::to_string(k) + " [" + w.namvara[k - 1] + "] array " +
        std::to_string(w.jcola[k - 1]) + " file " + std::to_string(w.jfcola[k - 1]));
  std::string cols;
  for (const auto& n : w.namrcol) cols += "[" + n + "]";
  say("array names " + cols.substr(0, 4 * 18));
  say("            " + cols.substr(4 * 18));
}

void show_record() {
  const Readrealsetup& s = readrealsetup;
  say("record: ndisp " + std::to_string(s.ndisp) + " iskip " + std::to_string(s.iskip) +
      " ititle " + std::to_string(s.ititle) + " iheader " + std::to_string(s.iheader) +
      " nvar " + std::to_string(s.nvar) + " nfcol " + std::to_string(s.nfcol));
  for (int k = 1; k <= s.nvar && k <= nrdfcol; ++k)
    say("record var" + std::to_string(k) + " [" + s.namvar[k] + "] array " +
        std::to_string(s.jcol[k]) + " file " + std::to_string(s.jfcol[k]) + " [" +
        s.namfcol[s.jfcol[k] >= 1 && s.jfcol[k] <= nrdfcol ? s.jfcol[k] : 1] + "]");
}

}  // namespace

// well_vars [NAME:FILECOL:ARRAYCOL ...]: the caller's variable tables (nvar = the count).
TORVANIK_DRIVER(well_vars) {
  WellSide& w = well();
  w.nvar = 0;
  for (std::size_t k = 1; k < a.size() && w.nvar < 10; ++k) {
    std::string p = args(a, k);
    const std::size_t c1 = p.find(':'), c2 = p.rfind(':');
    w.namvara[w.nvar] = WellSide::padded(p.substr(0, c1), 16);
    w.jfcola[w.nvar] = std::stoi(p.substr(c1 + 1, c2 - c1 - 1));
    w.jcola[w.nvar] = std::stoi(p.substr(c2 + 1));
    ++w.nvar;
  }
}
// well_nvar N: only the count of the caller's variables.
TORVANIK_DRIVER(well_nvar) { well().nvar = argi(a, 1); }
// well_header NDISP ISKIP ITITLE IHEADER: the caller's header set-up.
TORVANIK_DRIVER(well_header) {
  WellSide& w = well();
  w.ndisp = argi(a, 1);
  w.iskip = argi(a, 2);
  w.ititle = argi(a, 3);
  w.iheader = argi(a, 4);
}

// readreal6 MODE [IMODIF] [FILENAME]: the whole reader with the well tables on unit 12.
TORVANIK_DRIVER(readreal6) {
  WellSide& w = well();
  if (a.size() > 3) w.filename = WellSide::padded(args(a, 3), 80);
  int ierr = -9;
  readreal6(ierr, w.title, w.filename, "WELL DATA", kUnit, w.ndisp, w.iskip, w.ititle,
            w.iheader, w.jcola, w.jfcola, w.namvara, w.nvar, 10, w.rdat.data(), w.namrcol,
            w.nlines, w.ncol, 15000, 15, argi(a, 2, 1), argi(a, 1));
  show("ierr", ierr);
  show("nlines", w.nlines);
  show("ncol", w.ncol);
  show("file open", unit_isopen(kUnit) ? 1 : 0);
  say("title [" + w.title + "]");
  say("file name [" + w.filename + "]");
  say("header " + std::to_string(w.ndisp) + " " + std::to_string(w.iskip) + " " +
      std::to_string(w.ititle) + " " + std::to_string(w.iheader));
  show_tables();
  if (ierr == 0) show_rows(w.rdat.data(), 15000, std::min(w.nlines, 15000), w.ncol);
}

// sfheader1 FILE NDISP ISKIP ITITLE IHEADER MODE: the header set-up on FILE opened on
// unit 12 ("-": no file open).
TORVANIK_DRIVER(sfheader1) {
  if (!open12(args(a, 1))) return;
  int ierr = -9;
  int ndisp = argi(a, 2), iskip = argi(a, 3), ititle = argi(a, 4), iheader = argi(a, 5);
  sfheader1(ierr, ndisp, iskip, ititle, iheader, args(a, 1), kUnit, argi(a, 6));
  show("ierr", ierr);
  say("returned " + std::to_string(ndisp) + " " + std::to_string(iskip) + " " +
      std::to_string(ititle) + " " + std::to_string(iheader));
  show_record();
  unit_close(kUnit);
}

// scol2var2 FILE IMODIF MODE: the correspondence on FILE opened on unit 12 ("-": no file
// open) with the well tables; the record's header set-up is used as it stands.
TORVANIK_DRIVER(scol2var2) {
  if (!open12(args(a, 1))) return;
  WellSide& w = well();
  int ierr = -9;
  scol2var2(ierr, w.jcola, w.jfcola, w.namvara, w.nvar, 10, w.namrcol, w.ncol, 15, args(a, 1),
            kUnit, argi(a, 2), argi(a, 3));
  show("ierr", ierr);
  show("ncol", w.ncol);
  show_tables();
  show_record();
  unit_close(kUnit);
}
