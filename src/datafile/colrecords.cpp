// The reader's shared set-up record and the reading of the data records of a column
// data file.
#include <cmath>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "datafile/colreader.h"
#include "datafile/fileheader.h"
#include "numeric/known.h"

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

// The system could not read a line (err: its error number): a failure of the machine.
// The records stored before it are kept, the file is closed, and the frame asks nothing:
// the run goes on as after a complete read and ends with exit status 1.
void read_refused(const Line& message, std::string_view fname, int unit, int err, int stored) {
  errorhead(kName, kVersion, kDate);
  say(message);
  say(Line().item("IN FILE:").item(textpart(fname)));
  say_read_error(err);
  say(Line().item("==> THE DATA ARE INCOMPLETE:").i(stored, 5).item("records stored"));
  unit_close(unit);
  say(Line().item("input file").item(textpart(fname)).item("closed"));
  failuretail();
  note_run_failure();
}

// The note of the report when records ran on over more than one line of the file (a file
// column beyond the width of the file reads each record over two lines); nothing when none
// did. multi: the records stored that did, of `stored`; span: the lines of each when all
// of them ran over the same number of lines, else 0.
void say_long_records(int multi, int stored, int span) {
  if (multi == 0) return;
  if (multi == stored && span > 1)
    say(Line().item("each record ran over").i(span, 0).item("lines: check the file columns"));
  else
    say(Line().i(multi, 0).item("of").i(stored, 0).item(
        "records ran over more than one line: check the file columns"));
}

// The note of the report when stored records hold a value that is not a finite number (a
// NaN, an infinity, or a number beyond single precision, read as an infinity); nothing
// when none does. The values are kept as read; the note lets the user trim those records.
void say_nonfinite_records(int nonfinite, int stored) {
  if (nonfinite == 0) return;
  say(Line()
          .i(nonfinite, 0)
          .item("of")
          .i(stored, 0)
          .item(nonfinite == 1 ? "records holds" : "records hold")
          .item("a value that is not a finite number: check the file"));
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
      const Line message = Line().item("WHILE READING").i(i, 3).item("th HEADER LINE");
      if (const int err = unit_read_errno(unit)) {
        nlines = 0;
        ierr = ierr_file_unreadable;
        read_refused(message, filename, unit, err, 0);
        return;
      }
      ierr = 1;
      read_failed(message, filename, unit);
      return;
    }
  }

  int stored = 0;
  int multi = 0;  // records stored that ran over more than one line
  int span = 0;   // the lines of each of them while they all ran over the same number
  int nonfinite = 0;  // records stored that hold a value that is not a finite number
  if (s.nvar > 0) {
    bool ended = false;
    for (int i = 1; i <= maxlines; ++i) {
      int st = 1;
      int err = 0;
      int lines = 1;
      if (unit_isopen(unit)) {
        ListRead rd(unit, true);
        for (int j = 1; j <= s.nfcol; ++j) rd(s.rr[j]);
        st = rd.iostat();
        err = rd.system_error() ? rd.read_errno() : 0;
        lines = rd.lines();
      }
      if (err != 0) {
        nlines = stored;
        ierr = ierr_file_unreadable;
        read_refused(Line().item("WHILE READING").i(i, 3).item("th DATA LINE"), filename, unit,
                     err, stored);
        return;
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
      bool finite = true;
      for (int k = 1; k <= s.nvar; ++k) {
        const int c = s.jcol[k];
        if (c < 1 || c > maxcols) continue;
        const float v = s.rr[s.jfcol[k]];
        rdat[row + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(maxlines)] = v;
        finite = finite && known(v);
      }
      if (!finite) ++nonfinite;
      stored = i;
      if (lines > 1) {
        span = multi == 0 ? lines : (span == lines ? span : 0);
        ++multi;
      }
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
  say_long_records(multi, stored, span);
  say_nonfinite_records(nonfinite, stored);
  say(Line().item("input file").item(textpart(filename)).item("closed"));
  menutail();
}

}  // namespace torvanik
