// The well data input dialogue.
#include "well/readwell.h"

#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "datafile/colreader.h"
#include "datafile/typeselect.h"
#include "numeric/known.h"
#include "well/welldat.h"

namespace torvanik {

namespace {

constexpr std::string_view kName = "readwell   ";
constexpr std::string_view kVersion = " 5.1";
constexpr std::string_view kDate = "2019-07-26";
constexpr int kUnit = 12;        // unit of the well data file
constexpr int kTypeNameLen = 36;  // length of the type names of welldat

// Header settings of well data files, kept from one call to the next.
struct HeaderSettings {
  int ndisp;
  int iskip;
  int ititle;
  int iheader;
};
HeaderSettings kept{4, 2, 1, 2};

void head() { submenuhead(kName, kVersion, kDate); }
void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

void warning(std::string_view line1, std::string_view line2) {
  warninghead(kName, kVersion, kDate);
  put(line1);
  put(line2);
  warningtail00();
}

// The menu body, shown at output level 2: the loaded type, the type ready to be read
// and the commands.
void menubody(int isel, int idsel) {
  const Welldat& w = welldat;
  const int u = iocom.outsunit;
  const std::string dashes(43, '-');
  typestatus1("CURRENTLY LOADED", "WELL", w.typwdnam[w.itypwd], w.idtypwd[w.itypwd], w.itypwd,
              w.mxtypwd, u, 3);
  wline(u, Line().item("Currently stored").i(w.ndat, 6).item("data"));
  put(dashes);
  put("DATA TYPE");
  put(dashes);
  put("CURRENT DEFAULT TYPE:");
  typestatus1("READY TO READ", "WELL", w.typwdnam[isel], idsel, isel, w.mxtypwd, u, 5);
  wline(u, Line().item("Can read at most").i(nwdrows, 6).item("data lines"));
  put("- - - - - - - - - - - - - - - - - - - - -");
  put("CHANGE TYPE ..........................100");
  put(dashes);
  put("TYPE OK => READ FILE ................1000");
  put("EXIT ..................................99");
  menutail();
}

// Minimum and maximum of the known values of rows 1..ndat of a data column, as the texts
// of the table: "unknown" for a column of rows none of which holds a known value.
void range(const float* col, int n, std::string& tmin, std::string& tmax) {
  float vmin = 100000.0f;
  float vmax = -100000.0f;
  int nknown = 0;
  for (int i = 0; i < n; ++i) {
    if (!known(col[i])) continue;
    ++nknown;
    if (col[i] < vmin) vmin = col[i];
    if (col[i] > vmax) vmax = col[i];
  }
  const bool none = n > 0 && nknown == 0;
  tmin = none ? "unknown" : fmt_f(vmin, 7, 2);
  tmax = none ? "unknown" : fmt_f(vmax, 7, 2);
}

void rangerow(std::string_view name, std::string_view a, std::string_view b) {
  wline(iocom.outsunit, Line().item("|").a(name, 8).item("|").a(a, 7).item("|").item("|").a(b, 7)
                            .item("|"));
}

// Rows read and the ranges of Depth and P1Az.
void rangereport() {
  const Welldat& w = welldat;
  const std::string dashes(43, '-');
  const int n = w.ndat < 0 ? 0 : (w.ndat > nwdrows ? nwdrows : w.ndat);
  put(dashes);
  wline(iocom.outsunit, Line().item("Number of read data = ").i(w.ndat, 6));
  put(dashes);
  rangerow("Variable", "Minimum", "Maximum");
  for (int slot : {static_cast<int>(islot_depth), static_cast<int>(islot_p1az)}) {
    const int k = w.islot[slot];
    std::string tmin, tmax;
    range(w.rwd1.col(w.jcol[k]), n, tmin, tmax);
    rangerow(std::string_view(w.namvar[k]).substr(0, 8), tmin, tmax);
  }
  put(dashes);
}

// Command 1000: the selected type becomes current and the file is read.
void readfile(int idsel) {
  Welldat& w = welldat;
  int id = idsel;
  wdtype(id, 1);

  // The role of the file: the type's name followed by " data input", in 25 characters.
  std::string prompt(w.typwdnam[w.itypwd]);
  while (!prompt.empty() && prompt.back() == ' ') prompt.pop_back();
  prompt += " data input";
  prompt.resize(25, ' ');

  for (int k = 1; k <= w.nvar; ++k) w.jfcol[k] = k;

  int ierr = 0;
  readreal6(ierr, w.title, w.filename, prompt, kUnit, kept.ndisp, kept.iskip, kept.ititle,
            kept.iheader, w.jcol.data(), w.jfcol.data(), w.namvar.data(), w.nvar, nwdvar,
            w.rwd1.data(), w.namcol.data(), w.ndat, w.ncol, nwdrows, nwdrcol, 1, 0);
  if (ierr != 0) {
    int none = 0;
    wdtype(none, 1);
    warning("INPUT FILE HAS NOT BEEN READ", "====> DATA RESET TO NONE");
    return;
  }
  const int t = w.idtypwd[w.itypwd];
  if (t == 100 || t == 110 || t == 200 || t == 210) rangereport();
}

}  // namespace

void readwell2(int inter) {
  if (inter == 4 || inter == 5) {
    head();
    put("INITIALIZING WELL DATA INPUT");
    kept = HeaderSettings{4, 2, 1, 2};
    return;
  }

  Welldat& w = welldat;
  int isel = w.itypwd;
  int idsel = w.idtypwd[isel];
  if (isel == 0) {
    idsel = 200;
    typeselect1(isel, idsel, "WELL", w.typwdnam.data(), w.idtypwd.data(), w.mxtypwd,
                kTypeNameLen, 1, 1);
  }

  for (;;) {
    head();
    if (iocom.lwito[2]) menubody(isel, idsel);
    int command = 0;
    int ierr = 0;
    ininteg1(command, "command", ierr);
    if (command == 99) return;
    if (command == 100) {
      typeselect1(isel, idsel, "WELL", w.typwdnam.data(), w.idtypwd.data(), w.mxtypwd,
                  kTypeNameLen, 1, 0);
    } else if (command == 1000) {
      readfile(idsel);
    } else {
      warning("UNKNOWN ANSWER !", "==> BACK TO MENU WITHOUT ACTION");
    }
  }
}

}  // namespace torvanik
