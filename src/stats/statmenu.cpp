// The menu loop of the statistics plot driver: settings commands, plot handling, the
// depth window, the console report, the page frame, command 400 and the panels.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"
#include "stats/statmenu.h"
#include "stats/statplot.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void logical(std::string_view text, bool v) { wline(iocom.outsunit, Line().item(text).l(v, 1)); }
const std::string kDashes(43, '-');

bool pagerange(int cmd) { return cmd >= 100 && cmd <= 300; }
bool windowrange(int cmd) { return cmd >= 100 && cmd <= 500; }

void menubody() {
  const Statkept& k = statkept;
  out(kDashes);
  out("PLOT:");
  wline(iocom.outsunit, Line().item("plot file name :").item(padcut(k.statplotfile, 40)));
  out("open plot file ........................10");
  logical("Landscape(T)/Portrait(F) ..............11", wellplot.landscape);
  out("set plot and axes params ..............13");
  out("close plot file .......................20");
  out(kDashes);
  out("REPRESENTATION:");
  out("modify histogram  .....................32");
  logical("Histogram list with plot ..............33", k.lprinthst);
  wdstatus(1);
  swellparam(10);
  out("Change hole parameters ................50");
  out(kDashes);
  out("LOCAL PARAMETERS:");
  logical("z test ................................51", k.ltestdepth);
  out(kDashes);
  out("PLOT:");
  out("HISTOGRAMS:");
  out(" C1,C2,P1Az,RB,Hazi,Devi .............100");
  out(" C1,C2,DC,RBCmax,Hazi,AzCmax .........110");
  out("HISTOGRAMS + ROSES(-R):");
  out(" C1,C2,P1Az-R,RB-R,Hazi-R,Devi-R......200");
  out(" C1,C2,DC,RBCmax-R,Hazi-R,AzCmax-R ...210");
  out(" C1,C2,DC,AzCmax,RBCmax-R,Hazi-R .....211");
  out(kDashes);
  out("SHOW STATISTICS:");
  out(" AzCmax ..............................400");
  out(kDashes);
  out("EXIT ..................................99");
  menutail();
}

void yesno(bool& v, std::string_view prompt) {
  int ierr = 0;
  bool answer = v;
  inlogicdef(answer, prompt, v, ierr);
  v = answer;
}

void settings(int cmd) {
  switch (cmd) {
    case 11: sorientation(); break;
    case 13: swellplot(2); break;
    case 32: {
      int imodif = 1;
      shstall(imodif, 2);
      break;
    }
    case 33: yesno(statkept.lprinthst, "whether to print histogram values on screen"); break;
    case 50: swellparam(0); break;
    case 51: yesno(statkept.ltestdepth, "to test depth"); break;
    default: break;
  }
}

void plothandling(int cmd) {
  if (cmd == 20) {
    plend();
  } else if (iocom.lplotopen && pagerange(cmd)) {
    newpage();
  } else if (cmd == 10 || pagerange(cmd)) {
    plinit(statkept.statplotfile, 2);
  }
}

// The depth window of a pass; false (after the warning) when the search failed. Without
// the depth test it holds every row. A row whose Depth is unknown is on no page, and is
// counted with the window wherever it stands (welldepthwindow).
bool depthwindow(int& i1, int& i2, int& n) {
  const Welldat& w = welldat;
  const int nrow = std::clamp(w.ndat, 0, nwdrows);
  if (!statkept.ltestdepth) {
    i1 = 1;
    i2 = nrow;
  } else if (!welldepthwindow(statplot_name, statplot_vers, statplot_date,
                              "=> SKIPPING PROCCESS + PLOT", i1, i2)) {
    return false;
  }
  n = i2 - i1 + 1;
  return true;
}

void report(const Statcaption& cap, int n, int cmd) {
  out(kDashes);
  out(cap.line1);
  out(cap.line2);
  wline(iocom.outsunit, Line().item("Number of data = ").i(n, 6));
  wline(iocom.outsunit, Line().item("Command        = ").i(cmd, 6));
  out(kDashes);
}

void setjust(int j) { stextalign(j, 1); }

// The caption (when a depth window exists), the plot run information and the data
// information; the justification is left at -1.
void pageframe(int cmd, const std::string* caption) {
  if (caption) {
    const Wellframepos p = wellframepos();
    setjust(-3);
    cmplotcharinfo2(*caption, 1, p.xcap, p.y, 1);
  }
  scmndinfo(cmd);
  wellframeinfo();
}

}  // namespace

Statcaption statcaption(int i1, int i2, bool ltestdepth) {
  Statcaption c;
  if (ltestdepth) {
    c.line1 = depthcaption(i1, i2, welldepthstep(), 9);
    c.line2 = padcut("WITH DEPTH SELECTION", 25);
  } else {
    c.line1 = depthcaption(i1, i2, std::nullopt, 9);
    c.line2 = padcut("WITHOUT DEPTH SELECTION", 25);
  }
  return c;
}

void statmenu(const StatFlags& flags) {
  // The depth window of the last pass that computed one.
  int i1 = 0, i2 = 0, n = 0;
  for (;;) {
    if (iocom.lwito[1]) submenuhead(statplot_name, statplot_vers, statplot_date);
    if (iocom.lwito[2]) menubody();
    int cmd = 0, ierr = 0;
    ininteg1(cmd, "your choice", ierr);
    if (cmd == 99) return;
    settings(cmd);
    plothandling(cmd);
    if (!windowrange(cmd)) continue;

    // Without usable data, or with no row of known Depth in the window, there is no depth
    // to report.
    bool window = false;
    if (flags.ldataok) {
      if (!depthwindow(i1, i2, n)) continue;
      window = n >= 1 && wellfirstdepth(i1, i2, 1);
    }
    Statcaption cap;
    if (window) {
      cap = statcaption(i1, i2, statkept.ltestdepth);
      report(cap, n, cmd);
    }
    // A plot that could not be opened gets nothing drawn.
    const bool drawable = pagerange(cmd) && iocom.lplotopen;
    if (drawable) pageframe(cmd, window ? &cap.line1 : nullptr);
    if (cmd == 400 && flags.lhasazcmax) statazcmax(i1, i2, n);
    // The panels draw for the five page commands only, and only from usable data.
    if (drawable) statpanels(cmd, i1, i2, n, flags, statkept.lprinthst);
  }
}

}  // namespace torvanik
