// Driver commands for the well data type, the type selection and status, the data
// status display and the column file header readers.
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "datafile/datastatus.h"
#include "datafile/fileheader.h"
#include "datafile/typeselect.h"
#include "driver/driver.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

std::string pad(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// The well data type table, for the selection routines on their own.
struct Table {
  std::string name[6];
  int id[6];
  Table() {
    const char* n[6] = {"NONE",      "Depth,P1Az,C1,C2", "Depth,P1Az,C1,C2,AzCmax",
                        "Depth,P1Az,C1,C2,RB,DEVI,HAZI",
                        "Depth,P1Az,C1,C2,RB,DEVI,HAZI,AzCmax", "Depth,CAL"};
    const int ids[6] = {0, 100, 110, 200, 210, 300};
    for (int k = 0; k < 6; ++k) {
      name[k] = pad(n[k], 36);
      id[k] = ids[k];
    }
  }
};

void show(const std::string& what, int v) {
  wline(iocom.outsunit, Line().item("driver:").item(what).i(v, 6));
}

}  // namespace

// wdtype ID MODE: calls wdtype and shows the id returned, nvar and ndat.
TORVANIK_DRIVER(wdtype) {
  int id = argi(a, 1);
  wdtype(id, argi(a, 2));
  show("id", id);
  show("nvar", welldat.nvar);
  show("ndat", welldat.ndat);
}

// typeselect1 ID HEAD MODE [MAXINDEX]: selection over the well data type table.
TORVANIK_DRIVER(typeselect1) {
  static const Table t;
  int index = -1;
  int id = argi(a, 1);
  typeselect1(index, id, "WELL", t.name, t.id, argi(a, 4, 5), 36, argi(a, 2), argi(a, 3));
  show("index", index);
  show("id", id);
}

// typestatus1 HEADER DATANAME TYPENAME ID INDEX MAXINDEX DETAIL ('~' stands for a blank)
TORVANIK_DRIVER(typestatus1) {
  typestatus1(args(a, 1), args(a, 2), args(a, 3), argi(a, 4), argi(a, 5), argi(a, 6),
              iocom.outsunit, argi(a, 7));
}

// status_small ILIST MODE: the data status of a small set of type 200 with 3 rows.
TORVANIK_DRIVER(status_small) {
  std::string namvar[10], namcol[15];
  int jcol[10];
  const char* v[7] = {"Depth", "P1Az", "C1", "C2", "RB", "DEVI", "HAZI"};
  for (int k = 0; k < 10; ++k) {
    namvar[k] = pad(k < 7 ? v[k] : "", 16);
    jcol[k] = k + 1;
  }
  for (int k = 0; k < 15; ++k) namcol[k] = pad("Nodata." + std::to_string(k + 1), 16);
  namcol[0] = pad("DEPT", 16);
  namcol[1] = pad("AZ1", 16);
  namcol[2] = pad("Caliper_one_long", 16);  // 16 characters
  namcol[3] = pad("C2", 16);
  namvar[4] = pad("RB_sixteen_chars", 16);
  namcol[12] = pad("RBCmax", 16);
  int ilist = argi(a, 1);
  dat1astatus1("WELL", pad("Depth,P1Az,C1,C2,RB,DEVI,HAZI", 36), 200, pad("well_a.txt", 80),
               pad("Borehole A, run 3", 80), 3, 15000, namvar, 7, 10, jcol, namcol, 9, 15, ilist,
               argi(a, 2));
  show("ilist", ilist);
}

// status_cols ILIST CAPACITY: the array column list for a column capacity.
TORVANIK_DRIVER(status_cols) {
  std::string namvar[1] = {pad("Depth", 16)};
  int jcol[1] = {1};
  std::string namcol[16];
  for (int k = 0; k < 16; ++k) namcol[k] = pad("col" + std::to_string(k + 1), 16);
  int ilist = argi(a, 1);
  dat1astatus1("DATA", "T", 1, "", "", 0, 10, namvar, 0, 1, jcol, namcol, 0, argi(a, 2), ilist,
               1);
  show("ilist", ilist);
}

// status_welldat ILIST MODE: the status of welldat, as the main menu shows it.
TORVANIK_DRIVER(status_welldat) {
  Welldat& w = welldat;
  int ilist = argi(a, 1);
  dat1astatus1("WELL", w.typwdnam[w.itypwd], w.idtypwd[w.itypwd], w.filename, w.title, w.ndat,
               nwdrows, w.namvar.data(), w.nvar, nwdvar, w.jcol.data(), w.namcol.data(), w.ncol,
               nwdrcol, ilist, argi(a, 2));
  show("ilist", ilist);
}

// status_badcol: a variable whose column lies outside the array.
TORVANIK_DRIVER(status_badcol) {
  std::string namvar[2] = {pad("Depth", 16), pad("C1", 16)};
  int jcol[2] = {1, 16};
  std::string namcol[15];
  for (int k = 0; k < 15; ++k) namcol[k] = pad("c" + std::to_string(k + 1), 16);
  int ilist = 1;
  dat1astatus1("WELL", "X", 1, "f", "t", 2, 100, namvar, 3, 2, jcol, namcol, 2, 15, ilist, 1);
}

// The header readers, on FILE opened on unit 12; afterwards the next line read shows
// where the file stands.
namespace {
void next_line() {
  std::string line;
  const bool ok = rline(12, line);
  wline(iocom.outsunit, Line().item("driver: next line:").item(ok ? line : "(end of file)"));
  unit_close(12);
}
// The name "-" leaves unit 12 closed (a unit that cannot be read).
bool open12(const std::string& f) {
  if (f == "-") {
    unit_close(12);
    return true;
  }
  if (unit_open(12, f, UnitMode::read)) return true;
  wline(iocom.outsunit, Line().item("driver: cannot open").item(f));
  return false;
}
}  // namespace

// showfhead1 FILE NDISP ISKIP ITITLE IHEADER
TORVANIK_DRIVER(showfhead1) {
  if (!open12(args(a, 1))) return;
  int ierr = -1;
  showfhead1(ierr, pad(args(a, 1), 80), 12, argi(a, 2), argi(a, 3), argi(a, 4), argi(a, 5));
  show("ierr", ierr);
  next_line();
}

// getftitle1 FILE ITITLE MODE
TORVANIK_DRIVER(getftitle1) {
  if (!open12(args(a, 1))) return;
  int ierr = -1;
  std::string title(80, '?');
  getftitle1(ierr, title, pad(args(a, 1), 80), 12, argi(a, 2), argi(a, 3));
  show("ierr", ierr);
  wline(iocom.outsunit, Line().item("driver: title=[" + title + "]"));
  next_line();
}

// getfnamcol FILE NFCOL IHEADER ILIST
TORVANIK_DRIVER(getfnamcol) {
  if (!open12(args(a, 1))) return;
  int ierr = -1;
  std::string names[99];
  for (auto& n : names) n = std::string(11, '?');
  const int nfcol = argi(a, 2);
  getfnamcol(ierr, names, 99, nfcol, pad(args(a, 1), 80), 12, argi(a, 3), argi(a, 4));
  show("ierr", ierr);
  for (int k = 0; k < nfcol && k < 99; ++k)
    wline(iocom.outsunit, Line().item("driver: name=[" + names[k] + "]"));
  next_line();
}
