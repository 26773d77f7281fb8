// Driver commands for the file-opening dialogues, command files, output levels and
// index searches.
#include <string>
#include <vector>

#include "console/cmdfile.h"
#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/indexsearch.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/sysinfo.h"
#include "driver/driver.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {
void show(const std::string& s) { wline(6, " => " + s); }
std::string bracket(const std::string& s) { return "[" + s + "]"; }
// The main program's command-file name: 20 characters, blank at start.
std::string& cmdname() {
  static std::string n(20, ' ');
  return n;
}
}  // namespace

// opef1 UNIT STATUS ACTION MODE ILEVEL LEN NAME TITLE : fname of LEN characters
TORVANIK_DRIVER(opef1) {
  std::string fname = args(a, 7);
  fname.resize(static_cast<std::size_t>(argi(a, 6)), ' ');
  int ierr = -1;
  opef1(fname, args(a, 8), argi(a, 1), args(a, 2), args(a, 3), argi(a, 4), argi(a, 5), ierr);
  show("ierr = " + std::to_string(ierr) + " fname = " + bracket(fname));
}
// opef2 UNIT STATUS MODE LEN NAME TITLE
TORVANIK_DRIVER(opef2) {
  std::string fname = args(a, 5);
  fname.resize(static_cast<std::size_t>(argi(a, 4)), ' ');
  opef2(fname, args(a, 6), argi(a, 1), args(a, 2), argi(a, 3));
  show("fname = " + bracket(fname));
}
// unitread UNIT: one line read from the unit; unitwrite UNIT TEXT; unitclose UNIT
TORVANIK_DRIVER(unitread) {
  std::string line;
  const bool ok = rline(argi(a, 1), line);
  show(ok ? "read " + bracket(line) : std::string("end of file"));
}
TORVANIK_DRIVER(unitwrite) { wline(argi(a, 1), Line().item(args(a, 2))); }
TORVANIK_DRIVER(unitclose) { unit_close(argi(a, 1)); }

// A small main menu: 5000 command files, 5100 output levels, 7 a number question,
// 8 a warning frame with its pause, 999 leaves.
TORVANIK_DRIVER(files_session) {
  for (;;) {
    if (iocom.lwito[2]) wline(iocom.outsunit, Line().item("menu: 5000 5100 7 8 999 (level 2)"));
    int icmd = 0, ierr = 0;
    ininteg1(icmd, "command", ierr);
    if (icmd == 5000) {
      altsio2(cmdname(), icmd, argi(a, 1));
      show("irep = " + std::to_string(icmd) + " fname = " + bracket(cmdname()));
      if (icmd == 9999) {
        show("run ends");
        return;
      }
    } else if (icmd == 5100) {
      moutputn();
    } else if (icmd == 7) {
      int v = 3;
      inintegvindef(v, "a number", 3, 1, 9, ierr);
    } else if (icmd == 8) {
      warninghead("session    ", " 1.0", "2020-01-01");
      wline(iocom.outsunit, Line().item("=> a warning line"));
      warningtail00();
    } else if (icmd == 999) {
      return;
    }
  }
}
// altsio2 MODE
TORVANIK_DRIVER(altsio2) {
  int irep = 0;
  altsio2(cmdname(), irep, argi(a, 1));
  show("irep = " + std::to_string(irep) + " fname = " + bracket(cmdname()));
}
TORVANIK_DRIVER(moutputn) { moutputn(); }
// moutput1 LEVEL INTER LVAL
TORVANIK_DRIVER(moutput1) {
  bool lval = argi(a, 3) != 0;
  moutput1(lval, argi(a, 1), argi(a, 2));
  show(std::string("lval = ") + (lval ? "T" : "F") + " levels = " +
       std::to_string(iocom.lwito[1]) + std::to_string(iocom.lwito[2]) +
       std::to_string(iocom.lwito[3]));
}

// inval2inind2 RMIN RMAX ISTART IEND INTER V1 V2 ... (the array is V1..Vn)
TORVANIK_DRIVER(inval2inind2) {
  std::vector<float> v;
  for (std::size_t k = 6; k < a.size(); ++k) v.push_back(argf(a, k));
  int ierr = -1, i1 = -1, i2 = -1;
  inval2inind2(ierr, i1, i2, argf(a, 1), argf(a, 2), argi(a, 3), argi(a, 4), v.data(),
               static_cast<int>(v.size()), argi(a, 5));
  show("ierr = " + std::to_string(ierr) + " i1 = " + std::to_string(i1) +
       " i2 = " + std::to_string(i2));
}

// sysinfo: the system-information texts of this machine, each between brackets.
TORVANIK_DRIVER(sysinfo) {
  std::string date(10, ' '), time(8, ' '), user(10, ' '), host(35, ' '), os(13, ' '), hard(30, ' ');
  date10_time8(date, time);
  username(user);
  hostname(host);
  osversion(os);
  hardinfo(hard);
  for (const std::string* s : {&date, &time, &user, &host, &os, &hard}) show(bracket(*s));
}
