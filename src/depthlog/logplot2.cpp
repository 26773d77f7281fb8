// The depth-log analysis driver: initialisation, the start of a visit, the menu, the
// settings commands and the tail that every answer but 99 runs.
#include <cmath>
#include <string>

#include "axes/axes.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "depthlog/logplot.h"
#include "depthlog/logpanels.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

// Set only by initkept, which runs in modes 4 and 5. Every visit reads these values and commands
// 16, 17 and 855 to 857 change them.
Logkept logkept;

namespace {

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
const std::string kDashes(43, '-');

// Inclusive range, so 101 and 301 to 362 are page commands. 500 and the settings commands are not.
bool pagecmd(int cmd) { return cmd >= 100 && cmd <= 400; }

// The default nrotc of 66 is even, as command 857 requires.
void initkept() {
  Logkept& k = logkept;
  k.plotname = padcut("log.ps", 40);
  k.icsat = 0;
  k.nrotf = 66;
  k.nrotc = 66;
  k.isymtyp = 5;
  k.symsize = 0.2f;
}

// Printed only when iocom.lwito[2] is set. It shows the kept values and the visit's update flag as
// they are at that moment.
void menubody(const Logvisit& v) {
  const Logkept& k = logkept;
  out(kDashes);
  out("PLOT PARAMS                       Command");
  out(kDashes);
  out("Open plot file ........................10");
  wline(iocom.outsunit, Line()
                            .item("Landscape(T)/Portrait(F) ..............11")
                            .item(wellplot.landscape ? "T" : "F"));
  out("Set plot and axes params ..............13");
  out("Boxes set up ..........................15");
  out("Local symbol type .....................16");
  out("Local symbol size .....................17");
  out("Close plot file .......................20");
  wdstatus(1);
  swellparam(10);
  out("Change hole parameters ................50");
  out(kDashes);
  out("PARAMETERS                        Command");
  out(kDashes);
  wline(iocom.outsunit, Line().item("Update computations :").item(v.lupdate ? "T" : "F"));
  wline(iocom.outsunit, Line().item("Csat activated ?......................855").i(k.icsat, 6));
  wline(iocom.outsunit, Line().item("Nb intervals for forward rotation ....856").i(k.nrotf, 6));
  wline(iocom.outsunit, Line().item("Nb intervals for central rotation ....857").i(k.nrotc, 6));
  out(kDashes);
  out("CROSS PLOT                        Command");
  out(kDashes);
  out("AzCmax[180]-DC .......................101");
  out(kDashes);
  out("MULTIPLE PLOTS (Z)                Command");
  out(kDashes);
  // Text only: which panels a page draws is decided by the painters in logdispatch.
  static const char* const kPages[] = {
      "Xsct,C12,P1Az360,DEV,HAZ,RB360 .......301", "Cex,AzCmx180,P1Az90,P1Az360,Rotf1,2 ..302",
      "Cex,AzCmx180,P1Az90,P1Az360,Rotc1,2 ..303", "C12,P1Az360,DEV,HAZ,RB360,Rotcdif.....304",
      "C12,P1Az360,DEV,HAZ,RB360,Rotclsq.....305", "C12,|DC|,DC,Cmin-BS,ACmx,RBCmx .......320",
      "ASE test < 0 .........................321", "ASE test > 0 .........................322",
      "ADE test < 0 .........................323", "ADE test > 0 .........................324",
      "ARK (KS) test < 0 ....................325", "ARK (KS) test > 0 ....................326",
      "ASE combined tests > 0 ...............332", "ASE combined tests > 0 + W ...........333",
      "ADE combined tests > 0 ...............334", "ADE combined tests > 0 + W ...........335",
      "|DC| test ............................350", "C Saturation test ....................351",
      "P1Az360,Rotf1,Rotf2,test<0,test>0 ....353", "RB,RBCmx,RB test .....................354",
      "C12,11 Csize Couples .................355", "C12,|DC|,RBCmx,8 Elong Categories ....356",
      "C12,|DC|,RBCmx,P1Az360,ASE,ADE .......357", "C12,|DC|,RBCmx,7 Elong Categories ....358",
      "C12,|DC|,RBCmx,P1Az360,ASE,ADE .......359", "C12,|DC|,RBCmx,P1Az360,ASE,ADE,BO,POW.360",
      "C12,|DC|,RBCmx,AzCmax+P1Az180,X+S,S ..361", "C12,|DC|,RBCmx,AzCmax+P1Az180,BO,POW .362",
  };
  for (const char* line : kPages) out(line);
  out(kDashes);
  out("OUTPUT TO FILE ...................Command");
  out(kDashes);
  out("FULL OUTPUT ..........................500");
  out(kDashes);
  out("EXIT THIS SUBROUTINE ..................99");
  menutail();
}

// The question of a number of intervals, between the lines of its note.
void intervalnote(std::string_view what, std::string_view entering, std::string_view rule) {
  out(kDashes);
  out(what);
  out(entering);
  out(" Number of interval = number of points - 1");
  out(rule);
  out(kDashes);
}

// What a settings command does of its own; true when it switches the update flag on.
bool settings(int cmd) {
  // Commands 50 and 855 to 857 return true, so the next page reruns logrequestcomp. 857 does this
  // even when its answer is discarded. Any other command returns false.
  Logkept& k = logkept;
  int ierr = 0;
  switch (cmd) {
    case 11: sorientation("Use Landscape(1) or Portrait(0) A4"); return false;
    case 13: swellplot(2); return false;
    case 15: {
      int ix = 0, iy = 0, il = 0, ir = 0, ib = 0, it = 0, iclip = 0, imark = 0;
      std::string label(bxlablen, ' ');
      s1bx2d(ix, iy, il, ir, ib, it, iclip, imark, label, 1, 2);
      return false;
    }
    case 16: ssymboltype(k.isymtyp, 2); return false;
    case 17: ssymbolsize(k.symsize, 2); return false;
    case 50: swellparam(0); return true;
    case 855:
      inintegvindef(k.icsat, "whether to filter out saturation (0/1)", k.icsat, 0, 1, ierr);
      return true;
    case 856:
      intervalnote("             forward rotation", "       Entering number of intervals",
                   "         THIS NUMBER MUST BE > 1");
      inintegvindef(k.nrotf, "Number of intervals", k.nrotf, 1, 1000, ierr);
      return true;
    case 857: {
      intervalnote("           central rotation", "     Entering number of intervals",
                   "      THIS NUMBER MUST BE EVEN AND > 1");
      // The answer goes into a local, so an odd value such as 67 never reaches k.nrotc. The stored
      // 66 stays and the warning reports both numbers.
      int answer = k.nrotc;
      inintegvindef(answer, "EVEN number of intervals", k.nrotc, 2, 1000, ierr);
      if (answer % 2 == 0) {
        k.nrotc = answer;
      } else {
        warninghead(logplot2_name, logplot2_vers, logplot2_date);
        wline(iocom.outsunit, Line().item("Entered nb of intervals =").i(answer, 6));
        out("CENTERED ROTATION");
        out("NB OF INTERVALS MUST BE EVEN");
        out("=> DISCARDING INPUT");
        out("=> KEEPING OLD STORED VALUE");
        wline(iocom.outsunit, Line().item("Stored nb of intervals =").i(k.nrotc, 6));
        warningtail00();
      }
      return true;
    }
    default: return false;
  }
}

// A page needs a depth range of some length: with Ztop = Zbot (or a range too wide for
// single precision) the depth axis would have no usable scale.
bool depthrange_drawable() {
  // With Ztop = Zbot = 1000 the range is 0, which gives the warning and false. An infinite or NaN
  // range is refused in the same way.
  const Wellpara& p = wellpara;
  const float range = p.zbot - p.ztop;
  if (range != 0.0f && std::isfinite(range)) return true;
  warninghead(logplot2_name, logplot2_vers, logplot2_date);
  out("NO DEPTH RANGE TO DRAW");
  wline(iocom.outsunit, Line().item("Ztop =").f(p.ztop, 10, 3));
  wline(iocom.outsunit, Line().item("Zbot =").f(p.zbot, 10, 3));
  out("=> SKIPPING PLOT");
  warningtail00();
  return false;
}

// Order matters. The box is set up first. The plot's own symbol type and size are then saved into
// v (mode 3) before the kept ones are applied (mode 1); logplot2 restores the saved ones on exit.
// logpresence must run before logentrycomp, which reads lc12az and jc.
void startvisit(Logvisit& v) {
  {
    int ix = 3, iy = 1, il = 1, ir = 1, ib = 1, it = 1, iclip = 0, imark = 0;
    std::string label = padcut("log plot", bxlablen);
    s1bx2d(ix, iy, il, ir, ib, it, iclip, imark, label, 1, 1);
  }
  ssymboltype(v.isymsav, 3);
  ssymbolsize(v.symsav, 3);
  ssymboltype(logkept.isymtyp, 1);
  ssymbolsize(logkept.symsize, 1);

  logpresence(v);
  if (!v.ldatok) wellnodataframe(logplot2_name, logplot2_vers, logplot2_date);
  logentrycomp(v);
  // Forces logrequestcomp before the first page of the visit.
  v.lupdate = true;
}

// Everything that follows an answer other than 99.
void tail(int cmd, Logvisit& v) {
  // Commands 100 to 500 are recorded before any check, including those refused below for missing
  // data.
  if (cmd >= 100 && cmd <= 500) scmndinfo(cmd);
  if (pagecmd(cmd) && !v.ldatok) return;  // plotting disabled: only recorded
  // Runs for every command; commands that are not settings fall to the default case and change
  // nothing.
  if (settings(cmd)) v.lupdate = true;
  if (cmd == 20) {
    plend();
  } else {
    // Besides command 10, logpageopen acts only on page commands, so other numbers pass through it
    // without effect.
    logpageopen(cmd);
  }
  if (pagecmd(cmd)) {
    // A failed depth search returns before the frame and the painters, and lupdate stays true, so
    // the next page command retries the search.
    if (v.lupdate && !logrequestcomp(v)) return;
    if (!depthrange_drawable()) return;
    logpageframe(cmd, v);
  }
  // Reached by non-page commands too, such as 10 or 500. Each painter draws only for the numbers
  // it serves.
  logdispatch(cmd, v);
  if (cmd == 500 && v.ldatok) logfulloutput();
}

}  // namespace

void logplot2(int mode) {
  ssubinfo2(logplot2_name, logplot2_vers, logplot2_date);
  if (mode == 4 || mode == 5) {
    submenuhead(logplot2_name, logplot2_vers, logplot2_date);
    out("INITIALIZING LOG PLOT PARAMETERS");
    initkept();
    ssubexitinfo(logplot2_name, logplot2_vers, logplot2_date);
    return;
  }

  // Value-initialised, so no flag or window carries over from an earlier visit.
  Logvisit v{};
  startvisit(v);
  for (;;) {
    if (iocom.lwito[1]) submenuhead(logplot2_name, logplot2_vers, logplot2_date);
    if (iocom.lwito[2]) menubody(v);
    int cmd = 0, ierr = 0;
    ininteg1(cmd, "your choice", ierr);
    // 99 leaves before tail, so it is neither recorded nor dispatched.
    if (cmd == 99) break;
    tail(cmd, v);
  }
  // Restores the symbol type and size saved by startvisit.
  ssymboltype(v.isymsav, 1);
  ssymbolsize(v.symsav, 1);
  ssubexitinfo(logplot2_name, logplot2_vers, logplot2_date);
}

}  // namespace torvanik
