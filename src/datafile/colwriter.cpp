// The column data file writers. Both share one engine: the set-up menu, the unit
// handling, the headers, the two number layouts and the summary; the extracted-rows
// writer adds its test, a third header kind and the extraction parameters.
#include "datafile/colwriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "datafile/datainfo.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"

namespace torvanik {

namespace {

const std::string kSep(43, '-');

struct Job {
  // Identity and the differences between the two writers.
  const char* name;
  const char* vers;
  const char* date;
  bool extract;  // rows selected by a test column
  int numw;      // width of the numbers of the console lines (4 or 6)
  int dots;      // dots of the layout lines of the menu (21 or 27)
  int nhdt;      // header kinds (2 or 3)
  const char* const* hdtnam;
  int hdtw;  // width of the header names (28 or 34)
  // The arguments.
  int& ifmtouta;
  int& ihdtouta;
  int& ioca;
  int unit;
  std::string& outname;
  std::string_view inname, title, dataname, typname;
  int typid;
  int ifirst, ilast;
  const int* itstdat;
  int itest;
  const float* rdat;
  int maxlines, maxcols, nlines;
  const std::string* namvar;
  const int* jcol;
  int nvarmax, nvar, inter;
};

const char* const kFmtnam[2] = {"f15.4,tab", "f15.4,space"};
const char* const kHdt6[2] = {"Standard: Title + Col header", "Full: Prog + data info + Std"};
const char* const kHdtX[3] = {"Standard header: Title +Col names",
                              "Prog +Data +Extraction +Std header", "Data +Extraction +Std header"};

void say(std::string_view s) {
  wline(iocom.outsunit, Line().item(s));
}
void sayn(const Job& j, std::string_view label, int v) {
  wline(iocom.outsunit, Line().item(label).i(v, j.numw));
}
std::string range(int lo, int hi) {
  return "not in [" + std::to_string(lo) + "," + std::to_string(hi) + "]";
}

// The output file name takes a new value in its own length (an empty name takes it whole).
void rename_to(std::string& outname, const std::string& path) {
  outname = outname.empty() ? path : padcut(path, outname.size());
}

// A menu line: the text in its width, `dots` dots, the command number in 2 columns.
void cmdline(std::string_view text, int width, int dots, int cmd) {
  wline(iocom.outsunit, Line()
                            .raw(" ")
                            .raw(padcut(text, static_cast<std::size_t>(width)))
                            .raw(std::string(static_cast<std::size_t>(dots), '.'))
                            .raw(fmt_i(cmd, 2)));
}

void checkarg(const Job& j, int& v, int lo, int hi, int reset, const char* what,
              const char* label) {
  if (v >= lo && v <= hi) return;
  errorhead(j.name, j.vers, j.date);
  say(what);
  sayn(j, label, v);
  say(range(lo, hi));
  say("==> RESET TO");
  sayn(j, label, reset);
  errortail00();
  v = reset;
}

// The set-up menu; true when the user answers 90 (write), false on 99.
bool setupmenu(Job& j) {
  const std::string lead(j.extract ? 28 : 22, '.');
  for (;;) {
    submenuhead(j.name, j.vers, j.date);
    if (j.extract) {
      say(kSep);
      say("EXTRACTION CRITERIA");
      say(kSep);
      sayn(j, "1st   line:", j.ifirst);
      sayn(j, "last  line:", j.ilast);
      sayn(j, "total line:", j.nlines);
      sayn(j, "test value:", j.itest);
    }
    say(kSep);
    say("CURRENT FILE MANAGEMENT");
    say(kSep);
    sayn(j, "index:", j.ioca);
    sayn(j, "unit :", j.unit);
    wline(iocom.outsunit, Line().item("name :").item(textpart(j.outname)));
    say(kSep);
    say("CURRENT FORMAT");
    say(kSep);
    wline(iocom.outsunit, Line().item("name :").item(padcut(kFmtnam[j.ifmtouta - 1], 12)));
    sayn(j, "index:", j.ifmtouta);
    say(std::string(21, '-'));
    say("modify format:");
    say("Format" + lead + "Command");
    for (int k = 1; k <= 2; ++k) cmdline(kFmtnam[k - 1], 12, j.dots, 10 + k);
    say(kSep);
    say("CURRENT HEADER");
    say(kSep);
    wline(iocom.outsunit, Line().item("name :").item(
                              padcut(j.hdtnam[j.ihdtouta - 1], static_cast<std::size_t>(j.hdtw))));
    sayn(j, "index:", j.ihdtouta);
    say(std::string(21, '-'));
    say("modify header:");
    say("Header" + lead + "Command");
    for (int k = 1; k <= j.nhdt; ++k) cmdline(j.hdtnam[k - 1], j.hdtw, 5, 20 + k);
    say(kSep);
    if (j.extract) {
      say("SET UP IS OK, WRITE & EXIT ............90");
      say("EXIT WITHOUT WRITING ..................99");
    } else {
      say("SET UP IS OK, WRITE & EXIT ......90");
      say("EXIT WITHOUT WRITING ............99");
    }
    menutail();
    int ans = 90, ierr = 0;
    inintegdef(ans, padcut("your choice", 35), 90, ierr);
    if (ans == 90) return true;
    if (ans == 99) return false;
    if (ans == 11 || ans == 12) j.ifmtouta = ans - 10;
    if (ans >= 21 && ans <= 20 + j.nhdt) j.ihdtouta = ans - 20;
  }
}

// The lines that name the output file and its unit.
std::array<std::string, 3> statustexts(const Job& j) {
  return {"output file status:", "file name: " + j.outname,
          "unit     : " + fmt_i(j.unit, j.numw)};
}
void statuslines(const Job& j) {
  for (const std::string& s : statustexts(j)) say(s);
}

// Brings the unit to a writable state; false when the user left without writing.
bool prepare(Job& j) {
  int mode = j.inter;
  for (;;) {
    if (mode % 2 == 0 && !setupmenu(j)) return false;
    if (j.unit == iocom.outsunit) {
      submenuhead(j.name, j.vers, j.date);
      statuslines(j);
      say("==> output to terminal");
      menutail();
      return true;
    }
    if (j.ioca == 1 || j.ioca == 2) break;
    if (unit_isopen(j.unit)) {
      rename_to(j.outname, unit_name(j.unit));
      submenuhead(j.name, j.vers, j.date);
      statuslines(j);
      say("is already opened");
      say("==>  data will be appended to it");
      menutail();
      return true;
    }
    errorhead(j.name, j.vers, j.date);
    statuslines(j);
    say("is not already opened");
    say("==> it must be opened before writing");
    say("==> back to menu in interactive mode");
    errortail00();
    mode = 0;
  }
  if (unit_isopen(j.unit)) {
    rename_to(j.outname, unit_name(j.unit));
    warninghead(j.name, j.vers, j.date);
    statuslines(j);
    say("is already opened");
    say("==>  data will be appended to it");
    warningtail00();
    return true;
  }
  const std::string ftitle = padcut(std::string(j.dataname) + " data output", 35);
  opef2(j.outname, ftitle, j.unit, "new", j.inter % 2 == 0 ? 0 : 1);
  return true;
}

// Names and rows. Each record is built whole, then written in one piece.
// TAB layout: a leading blank, then each item followed by a TAB, 20 items a record;
// a continuation record starts directly with its first item.
// Blank layout: each item preceded by a blank, 100 items a record.
struct Rows {
  const Job& j;
  std::string line;
  bool tab() const { return j.ifmtouta == 1; }
  void start() { line.assign(tab() ? 1 : 0, ' '); }
  void next_item(int k) {
    const int per = tab() ? 20 : 100;
    if (k > 0 && k % per == 0) {
      wline(j.unit, line);
      line.clear();
    }
  }
  void names() {
    start();
    for (int k = 0; k < j.nvar; ++k) {
      next_item(k);
      const std::string& nm = j.namvar[k];
      if (tab()) {
        line += '\'';
        line += nm;
        line += "'\t";
      } else {
        line += ' ';
        put_a(line, nm, 15);
      }
    }
    wline(j.unit, line);
  }
  // The values of a row, each record edited in place in the buffer of the file's unit
  // (in `line` on the console).
  void row(int i) {
    const int per = tab() ? 20 : 100;
    int k = 0;
    do {
      const int last = std::min(j.nvar, k + per);
      values(i, k, last);
      k = last;
    } while (k < j.nvar);
  }
  // The record of the values of variables first to last - 1 in row i.
  void values(int i, int first, int last) {
    const std::size_t r = static_cast<std::size_t>(i - 1);
    const std::size_t m = static_cast<std::size_t>(j.maxlines);
    const bool lead = tab() && first == 0;
    const std::size_t n = (lead ? 1 : 0) + 16 * static_cast<std::size_t>(last - first);
    UnitOut* const o = n < UnitOut::size ? unit_out(j.unit) : nullptr;
    if (!o) line.resize(n);
    char* const start = o ? o->room(n) : line.data();
    char* p = start;
    if (lead) *p++ = ' ';
    for (int k = first; k < last; ++k) {
      const float v = j.rdat[r + static_cast<std::size_t>(j.jcol[k] - 1) * m];
      if (tab()) {
        p = put_f(p, v, 15, 4);
        *p++ = '\t';
      } else {
        *p++ = ' ';
        p = put_f(p, v, 15, 4);
      }
    }
    if (o)
      o->end_line(p);
    else
      wline(j.unit, std::string_view(start, static_cast<std::size_t>(p - start)));
  }
};

void boundsframe(const Job& j, const char* what) {
  errorhead(j.name, j.vers, j.date);
  say(what);
}
void nothingwritten() {
  say("==> NOTHING WRITTEN");
  errortail00();
}

// Counts, columns and the search interval are checked before any array is indexed.
bool bounds_ok(const Job& j) {
  if (j.nvar < 0 || j.nvar > j.nvarmax) {
    boundsframe(j, "variable count pb");
    sayn(j, "nvar     =", j.nvar);
    say(range(0, j.nvarmax));
    nothingwritten();
    return false;
  }
  if (!j.extract && (j.nlines < 0 || j.nlines > j.maxlines)) {
    boundsframe(j, "line count pb");
    sayn(j, "nlines   =", j.nlines);
    say(range(0, j.maxlines));
    nothingwritten();
    return false;
  }
  if (j.extract && j.ilast >= j.ifirst && (j.ifirst < 1 || j.ilast > j.maxlines)) {
    boundsframe(j, "search interval pb");
    sayn(j, "ifirst   =", j.ifirst);
    sayn(j, "ilast    =", j.ilast);
    say(range(1, j.maxlines));
    nothingwritten();
    return false;
  }
  for (int k = 0; k < j.nvar; ++k) {
    if (j.jcol[k] >= 1 && j.jcol[k] <= j.maxcols) continue;
    boundsframe(j, "column pb");
    sayn(j, "variable =", k + 1);
    sayn(j, "jcol     =", j.jcol[k]);
    say(range(1, j.maxcols));
    nothingwritten();
    return false;
  }
  return true;
}

void header(const Job& j) {
  const int u = j.unit;
  const bool runinfo = j.ihdtouta == 2;
  const bool datainfo = j.extract ? j.ihdtouta >= 2 : j.ihdtouta == 2;
  auto sep = [u] { wline(u, Line().item(kSep)); };
  if (runinfo) {
    sep();
    writeruninfo_nocmd(u);
  }
  if (!datainfo) return;
  sep();
  writedatainfo0(j.dataname, j.typname, j.typid, j.inname, j.outname, j.title, j.nlines, j.nvar, u,
                 1);
  sep();
  if (!j.extract) return;
  int nsel = 0;
  for (int i = j.ifirst; i <= j.ilast; ++i)
    if (j.itstdat[i - 1] == j.itest) ++nsel;
  wline(u, Line().item("EXTRACTION PARAMETERS"));
  sep();
  wline(u, Line().item("Test value               =").i(j.itest, 6));
  wline(u, Line().item("1st  searched line       =").i(j.ifirst, 6));
  wline(u, Line().item("last searched line       =").i(j.ilast, 6));
  wline(u, Line().item("Total number of data     =").i(j.nlines, 6));
  wline(u, Line().item("Number of searched data  =").i(j.ilast - j.ifirst + 1, 6));
  wline(u, Line().item("Number of extracted data =").i(nsel, 6));
  sep();
}

void run(Job& j) {
  checkarg(j, j.ioca, 0, 3, 1, "file managment pb", "ioca     =");
  checkarg(j, j.ifmtouta, 1, 2, 1, "format pb", "ifmtouta =");
  checkarg(j, j.ihdtouta, 1, j.nhdt, 2, "format pb", "ihdtouta =");
  if (!bounds_ok(j)) return;
  if (!prepare(j)) return;
  const bool console = j.unit == iocom.outsunit;
  // Never reached: opef2 opens (a file that could not be made on no file) or stops.
  if (!console && !unit_isopen(j.unit)) return;

  header(j);
  wline(j.unit, Line().raw(" '").raw(textpart(j.title)).raw("'"));
  Rows rows{j, {}};
  rows.names();
  int saved = 0;
  if (j.extract) {
    for (int i = j.ifirst; i <= j.ilast; ++i) {
      if (j.itstdat[i - 1] != j.itest) continue;
      rows.row(i);
      ++saved;
    }
  } else {
    for (int i = 1; i <= j.nlines; ++i) rows.row(i);
    saved = j.nlines;
  }

  // A file that did not take every record is reported; nothing is claimed of it. One that
  // could not be made was reported at its opening.
  const bool good = console || unit_good(j.unit);
  if (!good && !unit_fault(j.unit).told) {
    const std::array<std::string, 3> st = statustexts(j);
    incompleteframe(j.name, j.vers, j.date, {st[0], st[1], st[2]}, unit_fault(j.unit).reason());
  }
  submenuhead(j.name, j.vers, j.date);
  say(good ? "WRITING COMPLETED" : "WRITING FAILED");
  wline(iocom.outsunit, Line().item("OUTPUT FILE:").item(textpart(j.outname)));
  if (good) {
    sayn(j, "NUMBER OF SAVED COLUMNS =", j.nvar);
    if (j.extract) {
      say("NUMBER OF LINES:");
      sayn(j, "  SAVED                 =", saved);
      sayn(j, "  IN SEARCH INTERVAL    =", j.ilast - j.ifirst + 1);
      sayn(j, "  IN FULL DATA SET      =", j.nlines);
      sayn(j, "  IN ARRAY SIZE         =", j.maxlines);
    } else {
      sayn(j, "NUMBER OF SAVED LINES   =", saved);
    }
  }
  if ((j.ioca == 1 || j.ioca == 3) && !console) {
    unit_close(j.unit);
    wline(iocom.outsunit, Line().item("OUTPUT FILE").item(textpart(j.outname)).item("CLOSED"));
  } else {
    wline(iocom.outsunit,
          Line().item("OUTPUT FILE").item(textpart(j.outname)).item("REMAINS OPEN"));
  }
  menutail();
}

}  // namespace

void writereal6(int& ifmtouta, int& ihdtouta, int& ioca, int unit, std::string& outname,
                std::string_view inname, std::string_view title, std::string_view dataname,
                std::string_view typname, int typid, const float* rdat, int maxlines, int maxcols,
                int nlines, const std::string* namvar, const int* jcol, int nvarmax, int nvar,
                int inter) {
  Job j{"writereal  ", " 5.0",  "2024-06-07", false,    4,       21,     2,
        kHdt6,         28,      ifmtouta,     ihdtouta, ioca,    unit,   outname,
        inname,        title,   dataname,     typname,  typid,   1,      0,
        nullptr,       0,       rdat,         maxlines, maxcols, nlines, namvar,
        jcol,          nvarmax, nvar,         inter};
  run(j);
}

void writextreal1(int& ifmtouta, int& ihdtouta, int& ioca, int unit, std::string& outname,
                  std::string_view inname, std::string_view title, std::string_view dataname,
                  std::string_view typname, int typid, int ifirst, int ilast, const int* itstdat,
                  int itest, const float* rdat, int maxlines, int maxcols, int nlines,
                  const std::string* namvar, const int* jcol, int nvarmax, int nvar, int inter) {
  Job j{"writextreal1", " 3.0",  "2024-06-07", true,     6,       27,     3,
        kHdtX,          34,      ifmtouta,     ihdtouta, ioca,    unit,   outname,
        inname,         title,   dataname,     typname,  typid,   ifirst, ilast,
        itstdat,        itest,   rdat,         maxlines, maxcols, nlines, namvar,
        jcol,           nvarmax, nvar,         inter};
  run(j);
}

}  // namespace torvanik
