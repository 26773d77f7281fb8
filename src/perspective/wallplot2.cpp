// The perspective wall plot driver (main menu 140): kept settings, data check, menu,
// settings commands and the opening of the plot.
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "perspective/projection.h"
#include "perspective/wallplot.h"
#include "plot/plotopen.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/welldriver.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

// The kept settings, loaded by defaults() at start-up and changed only by the menu commands.
Wallplotpar wallplotpar;

namespace {

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void head() { submenuhead(wallplot_name, wallplot_vers, wallplot_date); }
// Forty-three dashes, as wide as the labelled menu lines below.
const std::string kDashes(43, '-');

void defaults() {
  Wallplotpar& p = wallplotpar;
  // The file name is padded or cut to the 40 characters of the field.
  p.plotname = padcut("wellpers.ps", 40);
  p.icaliper = 1;
  p.icsat = 0;
  p.nholeinc = 1;
  p.lcurvein = true;
  p.lcurveout = true;
  p.lvectors = true;
  p.loutpoints = false;
  p.ldrilled = true;
  p.lframe = true;
  p.ztopplot = 0.0f;
  p.zscale = 0.5f;
  p.depthinc = 10.0f;
  p.dtickgap = 0.4f;
  p.dticklen = 0.12f;
  p.azshift = 0.0f;
  p.azfirst = 0.0f;
  p.azlast = 180.0f;
  p.azstep = 30.0f;
  p.atickgap = 0.04f;
  p.aticklen = 0.12f;
  p.dlaboffset = 1.0f;
  p.marktype = -1;
  p.marksize = 0.2f;
}

// The data are drawn only for the four caliper-and-azimuth types.
bool datacheck() {
  // Any data set with both calipers passes without a message.
  if (wellflags().lhasc12) return true;
  errorhead(wallplot_name, wallplot_vers, wallplot_date);
  // A stored type code of 0 means nothing has been read, which gets a different message from data
  // of the wrong type.
  if (welldat.idtypwd[welldat.itypwd] == 0) {
    out("NO DATA !");
    out("===> NEED TO READ DATA FIRST");
  } else {
    out("INCORRECT DATA TYPE");
    out("===> NEED TO READ CORRECT DATA");
  }
  out("===> DATA PLOTTING DISABLED");
  errortail00();
  return false;
}

// Value fields: a logical one character wide, a real in F10.3, an integer in I5.
void logical(const char* text, bool v) { wline(iocom.outsunit, Line().item(text).l(v, 1)); }
void real(const char* text, float v) { wline(iocom.outsunit, Line().item(text).f(v, 10, 3)); }
void integer(const char* text, int v) { wline(iocom.outsunit, Line().item(text).i(v, 5)); }

void menubody() {
  const Wallplotpar& p = wallplotpar;
  out(kDashes);
  out("PLOT PARAMS                       Command");
  out(kDashes);
  out("Open plot file ........................10");
  logical("Landscape(T)/Portrait(F) ..............11", wellplot.landscape);
  out("Set local scaling .....................12");
  out("Set plot and axes params ..............13");
  out("Set projection ........................14");
  out("Close plot file .......................20");
  wdstatus(1);
  swellparam(10);
  out("Change hole parameters .....50");
  out(kDashes);
  out("PARAMETERS                        Command");
  out(kDashes);
  real("Ztop for plot ........................800", p.ztopplot);
  real("depth axis increment .................801", p.depthinc);
  real("Zscale ...............................805", p.zscale);
  real("Azshift ..............................806", p.azshift);
  integer("C1 or C2 .............................850", p.icaliper);
  integer("Csat activated ? .....................855", p.icsat);
  integer("Bit size hole increment ..............860", p.nholeinc);
  logical("curve Ci in ..........................901", p.lcurvein);
  logical("curve Ci out .........................902", p.lcurveout);
  logical("Ci vectors ...........................903", p.lvectors);
  logical("Ci out points ........................904", p.loutpoints);
  logical("Drilled hole .........................905", p.ldrilled);
  logical("Azimuth / Depth frame ................907", p.lframe);
  out(kDashes);
  out("PLOT .................................100");
  out("EXIT ..................................99");
  menutail();
}

// Subplot 1 is made current before scaling, after opening the plot and before every drawing, so
// all of them act on the same subplot.
void selectsubplot1() {
  int isub = 1;
  ssubplot(isub, 1);
}

// The current value is offered as the default, so an empty answer leaves the setting unchanged.
void yesno(bool& v, const char* prompt) {
  int ierr = 0;
  bool answer = v;
  inlogicdef(answer, prompt, v, ierr);
  v = answer;
}

void realq(float& v, const char* prompt) {
  int ierr = 0;
  float answer = v;
  inrealdef(answer, prompt, v, ierr);
  v = answer;
}

// The settings commands of the menu.
void dispatch(int cmd) {
  Wallplotpar& p = wallplotpar;
  int ierr = 0;
  switch (cmd) {
    case 11: sorientation(); break;
    case 14: {
      // With mode 2, sprojxyz replaces this 0 with the stored choice and shows its menu. The
      // result is kept in projcatype, not here.
      int iproj = 0;
      sprojxyz(iproj, 2);
      break;
    }
    case 12: {
      out("PERSPECTIVE PLOT SCALING");
      selectsubplot1();
      float xcm0 = 0, ycm0 = 0, xu0 = 0, yu0 = 0, m11 = 0, m12 = 0, m21 = 0, m22 = 0;
      sus2cm2(xcm0, ycm0, xu0, yu0, m11, m12, m21, m22, 2);
      break;
    }
    case 13: swellplot(2); break;
    case 50: swellparam(0); break;
    case 800: realq(p.ztopplot, "top plot depth"); break;
    case 801: {
      // Whole metres are labelled: a step from 0.1 m to 10 km.
      float answer = p.depthinc;
      // The answer must lie between 0.1 and 10000. The setting changes only through the answer the
      // question returns.
      inrealvindef(answer, "depth increment", p.depthinc, 0.1f, 10000.0f, ierr);
      p.depthinc = answer;
      break;
    }
    case 805: realq(p.zscale, "relative z scale"); break;
    case 806: realq(p.azshift, "azimuth shift for perspective (deg)"); break;
    case 850:
      inintegvindef(p.icaliper, "whether to plot c1 or c2 (1/2)", p.icaliper, 1, 2, ierr);
      break;
    case 855:
      out("do not mark saturated calipers ..0");
      out("mark saturated calipers .........1");
      out("mark unsaturated calipers .......2");
      inintegvindef(p.icsat, "your choice", p.icsat, 0, 2, ierr);
      break;
    case 860:
      // At least one row between two circles, at most the row capacity.
      inintegvindef(p.nholeinc, "increment between bit size hole circles", p.nholeinc, 1,
                    nwdrows, ierr);
      break;
    case 901: yesno(p.lcurvein, "plot Ci in curve"); break;
    case 902: yesno(p.lcurveout, "plot Ci out curve"); break;
    case 903: yesno(p.lvectors, "plot Ci spikes"); break;
    case 904: yesno(p.loutpoints, "plot Ci out points"); break;
    case 905: yesno(p.ldrilled, "plot bit size hole"); break;
    case 907: yesno(p.lframe, "plot azimuht & depth frame"); break;
    // Commands 10, 20, 99 and 100, as well as unknown numbers, change no setting here. The first
    // three are handled by plotcommands and the loop.
    default: break;
  }
}

// Plot opening and closing after the settings commands.
void plotcommands(int cmd) {
  // Command 20 closes the plot. Command 100 on an open plot starts a new page. Command 10, or 100
  // on a closed plot, opens the plot file under the kept name and selects subplot 1. Command 10
  // opens it even when a plot is already open.
  if (cmd == 20) {
    plend();
  } else if (iocom.lplotopen && cmd == 100) {
    newpage();
  } else if (cmd == 10 || cmd == 100) {
    plinit(wallplotpar.plotname, 2);
    selectsubplot1();
  }
}

}  // namespace

void wallplot2(int inter) {
  ssubinfo2(wallplot_name, wallplot_vers, wallplot_date);
  // Modes 5 and 6 only load the defaults and return, with no data check and no menu.
  if (inter == 5 || inter == 6) {
    head();
    out("INITIALIZING WALL PLOT PARAMETERS");
    defaults();
    ssubexitinfo(wallplot_name, wallplot_vers, wallplot_date);
    return;
  }
  if (iocom.lplotopen) selectsubplot1();
  // The data are checked once per entry. The answer holds for every command until exit, so PLOT
  // stays disabled for this session of the menu.
  const bool usable = datacheck();
  for (;;) {
    // The head and the menu body are written only when their output switches are set. The question
    // is asked in either case.
    if (iocom.lwito[1]) head();
    if (iocom.lwito[2]) menubody();
    int cmd = 0, ierr = 0;
    ininteg1(cmd, "your choice", ierr);
    // Settings are applied before the plot is opened or paged, so a PLOT command draws with the
    // settings chosen in the same pass.
    dispatch(cmd);
    plotcommands(cmd);
    // Drawn only on an open plot (an opening that failed leaves it closed).
    if (cmd == 100 && usable && iocom.lplotopen) {
      // Subplot 1 is selected again, since the commands before it may have left another subplot
      // current.
      selectsubplot1();
      wallplotdraw(100);
    }
    // Exit comes last, after dispatch and plotcommands have both passed over command 99.
    if (cmd == 99) break;
  }
  ssubexitinfo(wallplot_name, wallplot_vers, wallplot_date);
}

}  // namespace torvanik
