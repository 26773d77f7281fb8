// The header lines of a column data file: show them by role, read the title and the
// column names.
#include "datafile/fileheader.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/runstop.h"

namespace torvanik {

namespace {

constexpr std::string_view kShowName = "showfhead1 ";
constexpr std::string_view kShowVersion = " 4.0";
constexpr std::string_view kTitleName = "getftitle1 ";
constexpr std::string_view kTitleVersion = " 2.0";
constexpr std::string_view kNamesName = "getfnamcol ";
constexpr std::string_view kNamesVersion = " 2.0";
constexpr std::string_view kDate = "2024-06-08";

void say(const Line& l) { wline(iocom.outsunit, l); }
void say(std::string_view s) { wline(iocom.outsunit, Line().item(s)); }

// (first text, number, second text): one blank, text, one blank, I3, one blank, text.
Line numbered(std::string_view first, int n, std::string_view second) {
  return Line().item(first).i(n, 3).item(second);
}

// Rewinds the unit; a unit that could not be rewound is closed, so that what follows
// reads no line of it from a wrong place.
bool rewind_unit(int unit) {
  if (unit_rewind(unit)) return true;
  unit_close(unit);
  return false;
}

// The line that says whether the rewind was done.
Line rewound(std::string_view intro, std::string_view fname, bool done) {
  return Line()
      .item(intro)
      .item(textpart(fname))
      .item(done ? "IS REWOUND" : "COULD NOT BE REWOUND: IT IS CLOSED");
}

// Rewinds the unit and says so.
Line rewind_and_say(std::string_view intro, std::string_view fname, int unit) {
  return rewound(intro, fname, rewind_unit(unit));
}

std::string fit(std::string_view s, std::size_t len) {
  std::string r(s.substr(0, len));
  r.resize(len, ' ');
  return r;
}

// Reads one line as a record whose content is dropped or kept: 1 read, 0 end of file,
// -1 the unit is not open, kFailed the system could not read the line (its error number
// in err; to be taken before a rewind, which forgets it).
constexpr int kFailed = -2;
int readline(int unit, std::string& line, int& err) {
  err = 0;
  if (!unit_isopen(unit)) {
    line.clear();
    return -1;
  }
  if (rline(unit, line)) return 1;
  err = unit_read_errno(unit);
  return err != 0 ? kFailed : 0;
}

// The tail of a header reader's error frame: a read that the system refused is a failure
// of the machine (no pause, the run fails); any other failure pauses as usual.
void frame_tail(bool machine) {
  if (!machine) {
    errortail00();
    return;
  }
  failuretail();
  note_run_failure();
}

}  // namespace

void say_read_error(int err) {
  wline(iocom.outsunit,
        Line().item("the file cannot be read:").item(std::strerror(err != 0 ? err : EIO)));
}

void showfhead1(int& ierr, std::string_view fname, int unit, int ndisp, int iskip, int ititle,
                int iheader) {
  ierr = 0;
  submenuhead(kShowName, kShowVersion, kDate);
  say("         DISPLAYING FILE HEADER            ");
  say(Line().item("OF FILE:").item(textpart(fname)));
  say(std::string(43, '-'));
  for (int i = 1; i <= ndisp; ++i) {
    if (i > iskip) {
      say(numbered("==>Line nb:", i, "= Data ===================="));
    } else {
      if (i != ititle && i != iheader)
        say(numbered("==>Line nb:", i, "= Header to skip =========="));
      if (i == ititle) say(numbered("==>Line nb:", i, "= Header: Title ==========="));
      if (i == iheader) say(numbered("==>Line nb:", i, "= Header: Column names ===="));
    }
    std::string line;
    int err = 0;
    const int st = readline(unit, line, err);
    if (st <= 0) {
      const int u = iocom.outsunit;
      if (st < 0) {
        errorhead(kShowName, kShowVersion, kDate);
        wline(u, numbered("WHILE READING", i, "th LINE"));
        wline(u, Line().item("IN FILE:").item(textpart(fname)));
        if (st == kFailed) say_read_error(err);
        wline(u, rewind_and_say("==> FILE", fname, unit));
        frame_tail(st == kFailed);
        ierr = st == kFailed ? ierr_file_unreadable : 1;
        return;
      }
      warninghead(kShowName, kShowVersion, kDate);
      wline(u, Line().item("REACHED END OF FILE"));
      wline(u, Line().item("IN FILE:").item(textpart(fname)));
      wline(u, numbered("WHILE READING", i, "th LINE"));
      wline(u, rewind_and_say("==> FILE", fname, unit));
      warningtail00();
      ierr = 1;
      return;
    }
    if (line.size() > 400) line.resize(400);
    const std::size_t last = line.find_last_not_of(' ');
    if (last == std::string::npos) {
      say("");
      continue;
    }
    const std::string_view shown(line.data(), last + 1);
    for (std::size_t p = 0; p < shown.size(); p += 100) say(shown.substr(p, 100));
  }
  say(std::string(43, '='));
  say(rewind_and_say("==> FILE", fname, unit));
  menutail();
}

void getftitle1(int& ierr, std::string& title, std::string_view fname, int unit, int ititle,
                int inter) {
  const std::size_t len = title.empty() ? 80 : title.size();
  ierr = 0;
  title = fit("Untitled", len);
  const int u = iocom.outsunit;
  if (ititle < 1) {
    warninghead(kTitleName, kTitleVersion, kDate);
    wline(u, Line().item("Input file name  :").item(textpart(fname)));
    wline(u, Line().item("Title line nb =").i(ititle, 3));
    wline(u, Line().item("==> NOT ATTEMPTING TO READ TITLE"));
    wline(u, Line().item("Title set to default:").item(textpart(title)));
    wline(u, Line().item("INPUT FILE").item(textpart(fname)).item("UNTOUCHED"));
    warningtail00();
    return;
  }

  // The lines of the failure frames after the first one (err: the system's error of a
  // read that it refused, else 0).
  auto failure_tail = [&](int err) {
    if (err != 0) say_read_error(err);
    wline(u, Line().item("==> COULD NOT READ TITLE"));
    wline(u, Line().item("IN INPUT FILE:").item(textpart(fname)));
    wline(u, Line().item("==> SETTING title =").item(textpart(title)));
    wline(u, rewind_and_say("INPUT FILE", fname, unit));
    frame_tail(err != 0);
  };

  for (int i = 1; i <= ititle - 1; ++i) {
    std::string skipped;
    int err = 0;
    if (readline(unit, skipped, err) <= 0) {
      errorhead(kTitleName, kTitleVersion, kDate);
      wline(u, numbered("READING ERROR WHILE SKIPPING", i, "th LINE"));
      failure_tail(err);
      ierr = err != 0 ? ierr_file_unreadable : 2;
      return;
    }
  }
  std::string t = title;
  int st = -1;
  int err = 0;
  if (unit_isopen(unit)) {
    ListRead rd(unit);
    rd(t);
    st = rd.iostat();
    if (rd.system_error()) err = rd.read_errno();
  }
  if (st != 0) {
    errorhead(kTitleName, kTitleVersion, kDate);
    wline(u, numbered("WHILE TRYING TO READ TITLE IN", ititle, "th LINE"));
    failure_tail(err);
    ierr = err != 0 ? ierr_file_unreadable : 1;
    return;
  }
  title = fit(t, len);
  const bool done = rewind_unit(unit);

  if (inter % 2 == 0) {
    submenuhead(kTitleName, kTitleVersion, kDate);
    wline(u, Line().item("Input file name:").item(textpart(fname)));
    wline(u, Line().item("Read title from header:").item(textpart(title)));
    wline(u, rewound("INPUT FILE", fname, done));
    menutail();
  } else if (!done) {
    wline(u, rewound("INPUT FILE", fname, done));
  }
}

void getfnamcol(int& ierr, std::string* namfcol, int nfcolmax, int nfcol, std::string_view fname,
                int unit, int iheader, int ilist) {
  ierr = 0;
  const int u = iocom.outsunit;
  // The columns to name are checked against the table before any entry is touched.
  if (nfcol > nfcolmax) {
    errorhead(kNamesName, kNamesVersion, kDate);
    wline(u, Line().item("NUMBER OF FILE COLUMNS =").i(nfcol, 6));
    wline(u, Line().item("EXCEEDS NAME TABLE SIZE =").i(nfcolmax, 6));
    wline(u, Line().item("==> NAMING THE FIRST").i(nfcolmax, 6));
    errortail00();
    nfcol = nfcolmax;
  }
  for (int k = 1; k <= nfcol; ++k) {
    std::string& nm = namfcol[k - 1];
    const std::size_t len = nm.empty() ? 11 : nm.size();
    nm = fit("File.col." + std::to_string(k), len);
  }
  auto list_names = [&] {
    for (int k = 1; k <= nfcol; ++k)
      wline(u, numbered("Name of column", k, textpart(namfcol[k - 1])));
  };

  if (iheader < 1) {
    warninghead(kNamesName, kNamesVersion, kDate);
    wline(u, Line().item("Input file name  :").item(textpart(fname)));
    wline(u, Line().item("Column headers line nb =").i(iheader, 3));
    wline(u, Line().item("==> NOT ATTEMPTING TO READ HEADERS"));
    wline(u, Line().item("==> Headers set to defaults:"));
    if (ilist == 0) list_names();
    warningtail00();
    return;
  }

  // A failure frame: its first line, then the file, the reason of a read that the system
  // refused (err, else 0), the rewind; ierr is `status`, or the system's failure.
  auto failure = [&](const Line& first, int err, int status) {
    errorhead(kNamesName, kNamesVersion, kDate);
    wline(u, first);
    wline(u, Line().item("IN FILE:").item(textpart(fname)));
    if (err != 0) say_read_error(err);
    wline(u, rewind_and_say("INPUT FILE", fname, unit));
    frame_tail(err != 0);
    ierr = err != 0 ? ierr_file_unreadable : status;
  };

  for (int i = 1; i <= iheader - 1; ++i) {
    std::string skipped;
    int err = 0;
    if (readline(unit, skipped, err) <= 0) {
      failure(numbered("WHILE SKIPPING", i, "th LINE"), err, 2);
      return;
    }
  }
  int st = unit_isopen(unit) ? 0 : -1;
  int err = 0;
  if (st == 0 && nfcol >= 1) {
    ListRead rd(unit);
    for (int k = 1; k <= nfcol; ++k) {
      std::string v = namfcol[k - 1];
      rd(v);
      st = rd.iostat();
      if (st != 0) break;
      namfcol[k - 1] = fit(v, namfcol[k - 1].size());
    }
    if (rd.system_error()) err = rd.read_errno();
  }
  if (st != 0) {
    failure(numbered("WHILE TRYING TO READ HEADERS IN", iheader, "th LINE"), err, 1);
    return;
  }
  const bool done = rewind_unit(unit);

  submenuhead(kNamesName, kNamesVersion, kDate);
  if (ilist == 0) {
    wline(u, Line().item("Input file name  :").item(textpart(fname)));
    list_names();
  }
  wline(u, rewound("INPUT FILE", fname, done));
  menutail();
}

}  // namespace torvanik
