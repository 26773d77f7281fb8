// The reader's shared set-up record and the reading of the data records of a column
// data file.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "datafile/colreader.h"
#include "datafile/fileheader.h"

namespace torvanik {

Readrealsetup readrealsetup{};

namespace {

constexpr std::string_view kName = "getfreal   ";
constexpr std::string_view kVersion = " 6.0";
constexpr std::string_view kDate = "2024-06-08";

void say(const Line& l) {
  wline(iocom.outsunit, l);
}

// The error path: the message line, the file rewound (where it can be) and left open.
void read_failed(const Line& message, std::string_view fname, int unit) {
  errorhead(kName, kVersion, kDate);
  say(message);
  say(Line().item("IN FILE:").item(textpart(fname)));
  // Only a rewind that was done is told as done.
  const bool back = unit_rewind(unit);
  say(Line()
          .item("input file")
          .item(textpart(fname))
          .item(back ? "rewound" : "could not be rewound"));
  errortail00();
}

// True when the variable and file column tables can be used as they stand.
bool setup_usable(const Readrealsetup& s) {
  if (s.nvar < 0 || s.nvar > nrdfcol || s.nfcol < 0 || s.nfcol > nrdfcol) return false;
  for (int k = 1; k <= s.nvar; ++k)
    if (s.jfcol[k] < 1 || s.jfcol[k] > s.nfcol) return false;
  return true;
}

}  // namespace

void getfreal(int& ierr, int& nlines, int& ncol, float* rdat, int maxlines, int maxcols,
              std::string_view filename, int unit, int inter) {
  Readrealsetup& s = readrealsetup;
  ierr = 0;
  ncol = 0;
  if (maxlines < 0) maxlines = 0;
  // No value is carried over from another file.
  s.rr.fill(0.0f);

  if (!setup_usable(s)) {
    ierr = 1;
    read_failed(Line().item("WRONG READER SET-UP"), filename, unit);
    return;
  }

  for (int k = 1; k <= s.nvar; ++k) {
    const int c = s.jcol[k];
    if (c > maxcols || c < 1) {
      const int reset = c < 1 ? 1 : maxcols;
      errorhead(kName, kVersion, kDate);
      say(Line().item("         variable nb   =").i(k, 3));
      say(Line().item("array col nb to fill   =").i(c, 3));
      if (c < 1)
        say(Line().item("min array col nb       =").i(1, 3));
      else
        say(Line().item("max array col nb       =").i(maxcols, 3));
      s.jcol[k] = reset;
      say(Line().item("==> RESET array col nb =").i(s.jcol[k], 3));
      say(Line().item("==> NEED TO GO BACK TO SETTINGS"));
      say(Line().item("==> AND READ THE FILE AGAIN"));
      errortail00();
      ierr = 2;
    }
    if (s.jcol[k] > ncol) ncol = s.jcol[k];
  }

  std::string title(50, ' ');
  int ist = 0;
  getftitle1(ist, title, filename, unit, s.ititle, 0);

  for (int i = 1; i <= s.iskip; ++i) {
    std::string skipped;
    if (!unit_isopen(unit) || !rline(unit, skipped)) {
      ierr = 1;
      read_failed(Line().item("WHILE READING").i(i, 3).item("th HEADER LINE"), filename, unit);
      return;
    }
  }

  int stored = 0;
  if (s.nvar > 0) {
    bool ended = false;
    for (int i = 1; i <= maxlines; ++i) {
      int st = 1;
      if (unit_isopen(unit)) {
        ListRead rd(unit, true);
        for (int j = 1; j <= s.nfcol; ++j) rd(s.rr[j]);
        st = rd.iostat();
      }
      if (st > 0) {
        ierr = 1;
        read_failed(Line().item("WHILE READING").i(i, 3).item("th DATA LINE"), filename, unit);
        return;
      }
      if (st < 0) {
        ended = true;
        break;
      }
      const std::size_t row = static_cast<std::size_t>(i - 1);
      for (int k = 1; k <= s.nvar; ++k) {
        const int c = s.jcol[k];
        if (c >= 1 && c <= maxcols)
          rdat[row + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(maxlines)] =
              s.rr[s.jfcol[k]];
      }
      stored = i;
    }
    if (!ended) {
      warninghead(kName, kVersion, kDate);
      say(Line().item("The array size has been reached"));
      say(Line().item("==> the data may not have been fully read"));
      warningtail00();
    }
  }

  nlines = stored;
  unit_close(unit);
  submenuhead(kName, kVersion, kDate);
  if (inter % 2 == 0) {
    say(Line().item("Input file name:").item(textpart(filename)));
    say(Line().item("Title:").item(textpart(title)));
    say(Line().item("    Number of variable status"));
    say(Line().item("Could read up to:").i(nrdfcol, 3));
    say(Line().item("Actually read   :").i(s.nvar, 3));
    say(Line().item("        Array status             "));
    say(Line().item("Could read up to:").i(maxlines, 5).item("lines"));
    say(Line().item("Actually read   :").i(nlines, 5).item("lines"));
    say(Line().item("Can use up to   :").i(maxcols, 3).item("columns"));
    say(Line().item("Actually used   :").i(ncol, 3).item("columns"));
  } else {
    say(Line().item("Stored").i(s.nvar, 3).item("variables and").i(nlines, 3).item("lines"));
  }
  say(Line().item("input file").item(textpart(filename)).item("closed"));
  menutail();
}

}  // namespace torvanik
