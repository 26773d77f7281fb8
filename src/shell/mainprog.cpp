/*
 * Runs the program from start to end. startup sets up the console, then the run record (which the
 * start banner reads), then the modules' settings in a fixed order. menuloop then shows the main
 * menu and dispatches each choice until a quit. mainprog writes the end banner and turns write,
 * run and console failures into the exit status. A RunStop thrown anywhere inside ends the run
 * through the catch, which closes an open plot before any end banner.
 */
#include "shell/mainprog.h"

#include <string>

#include "console/cmdfile.h"
#include "console/forcedstop.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "depthlog/logplot.h"
#include "numeric/angles.h"
#include "perspective/projection.h"
#include "perspective/wallplot.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/plotopen.h"
#include "shell/banners.h"
#include "shell/runinfo.h"
#include "stats/statplot.h"
#include "stats/wellhst.h"
#include "well/readwell.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

const char* const kProgName = "torvanik            ";
const char* const kProgVers = "12.3";
const char* const kProgDate = "2024-09-14";

void menuline(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

void mainmenu() {
  mainmenuhead(kProgName, kProgVers, kProgDate);
  // Without iocom.lwito[2] set, only the menu head is written and the choice list is skipped.
  if (!iocom.lwito[2]) return;
  const std::string dashes(43, '-');
  menuline(dashes);
  menuline("GENERAL PARAMETERS");
  menuline(dashes);
  menuline("input/output status ................... 1");
  menuline("Run info set up ........................2");
  menuline(dashes);
  menuline("PLOT PARAMETERS");
  menuline(dashes);
  menuline("open plot file ........................10");
  menuline("set plot L/P,scaling,attributes,axes ..13");
  menuline("set projection ........................14");
  menuline("close plot file .......................20");
  wdstatus(0);
  menuline(dashes);
  menuline("WELL DATA COMMANDS");
  menuline(dashes);
  menuline("Read data from file ..................100");
  menuline("Set Borehole Parameters ..............110");
  menuline("Analysis & depth plots ...............120");
  menuline("Statistics plots .....................130");
  menuline("Perspective plots ....................140");
  menuline(dashes);
  menuline("GENERAL COMMANDS");
  menuline(dashes);
  menuline("Use command file.....................5000");
  menuline("Output level control ................5100");
  menuline("QUIT..................................999");
  menuline("FAST QUIT............................9999");
  menutail();
}

void startup(std::string& plotname) {
  initsio2(5);
  smaininfo2(kProgName, kProgVers, kProgDate);
  progheadbc2();
  // smaininfo2 has already reset the run info code to 0, so the start banner shows user and host.
  // Code 2 is then stored without a dialogue (inter 1), which leaves user and host out of later
  // run information and keeps the command number.
  int code = 2;
  swpinfo(code, 1);
  trigoset();
  int iproj = 0;
  sprojxyz(iproj, 5);
  // The plot file name defaults to well.ps, blank-padded to 40 characters; choice 10 opens the
  // plot under this name.
  plotname = "well.ps";
  plotname.resize(40, ' ');
  splotattributes(5);
  swellplot(5);
  swellhst(5);
  swellparam(5);
  wallplot2(5);
  logplot2(5);
  statplot(5);
  int id = 0;
  wdtype(id, 5);
  readwell2(5);
}

// The main menu loop; returns when the run is to end.
void menuloop(std::string& plotname) {
  std::string cmdname(20, ' ');
  int choice = 0;
  for (;;) {
    mainmenu();
    int ierr = 0;
    // The input status is not read; the choice alone drives the three stages below.
    ininteg1(choice, "your choice", ierr);
    // Stage A: settings and services.
    switch (choice) {
      case 1: writesio(iocom.outsunit); break;
      case 2: {
        int code = 0;
        swpinfo(code, 2);
        break;
      }
      case 13: swellplot(2); break;
      case 14: {
        int iproj = 0;
        sprojxyz(iproj, 2);
        break;
      }
      case 5000: altsio2(cmdname, choice, 0); break;
      case 5100: moutputn(); break;
      default: break;
    }
    // Stage B: plot.
    if (choice == 20) {
      plend();
    } else if (iocom.lplotopen && (choice == 999 || choice == 9999)) {
      plend();
    } else if (choice == 10) {
      plinit(plotname, 2);
    }
    // Stage C: data, analyses and quit.
    if (choice == 100) {
      readwell2(2);
    } else if (choice == 110) {
      swellparam(0);
    } else if (choice == 120) {
      logplot2(0);
    } else if (choice == 130) {
      statplot(0);
    } else if (choice == 140) {
      wallplot2(0);
    } else if (choice == 999) {
      // Quitting needs 999 to be confirmed, and 999 is the default. Any other answer goes back to
      // the menu, with an open plot already closed in stage B.
      inintegdef(choice, "999 to confirm quit", 999, ierr);
      if (choice == 999) return;
    } else if (choice == 9999) {
      return;
    }
  }
}

}  // namespace

int mainprog() {
  // Safe standard streams and the stop signals, before anything is opened.
  guard_run_start();
  std::string plotname;
  try {
    startup(plotname);
    menuloop(plotname);
    progtail2();
    // A file that could not be written whole, a plot window that could not be opened or
    // was lost, or a console that could not be written, fails the run.
    const bool lost = report_console_lost();
    // Exit status 1 when a unit write, the run or the console failed, otherwise 0.
    return unit_write_failed() || run_failed() || lost ? 1 : 0;
  } catch (const RunStop& s) {
    // Every way out completes and closes an open plot first (without waiting).
    if (iocom.lplotopen) {
      // intplabort ends the plot without waiting, and the open flag is cleared to match.
      intplabort();
      iocom.lplotopen = 0;
    }
    // Only an end-of-run stop writes the end banner. A nonzero stop status is returned as it is; a
    // zero status becomes 1 on any failure.
    if (s.kind == RunStop::endrun) progtail2();
    const bool lost = report_console_lost();
    return s.status == 0 && (unit_write_failed() || run_failed() || lost) ? 1 : s.status;
  }
}

}  // namespace torvanik
