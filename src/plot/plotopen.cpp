// Opening, paging and closing the plot.
#include "plot/plotopen.h"

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/subplots.h"

namespace torvanik {

namespace {
void say(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
}  // namespace

void plinit(std::string& name, int mode) {
  static constexpr const char* rname = "plinit     ";
  static constexpr const char* ver = " 7.0";
  static constexpr const char* date = "2020-10-15";
  if (iocom.lplotopen) {
    warninghead(rname, ver, date);
    say("Plot file or window is already opened");
    say("==> appending to current plot file/window");
    warningtail00();
    return;
  }
  intplinit(name, mode);
  if (!intplopened()) {
    // The device could not open its file or window: the plot stays closed and
    // nothing is pushed to it.
    warninghead(rname, ver, date);
    say("The plot file or window could not be opened");
    say("==> no plot is open");
    warningtail00();
    return;
  }
  iocom.lplotopen = 1;
  const int m = (mode == 2 || mode == 3) ? 7 : 5;
  splotscaling(m);
  splotattributes(m);
}

void plend() {
  if (iocom.lplotopen) {
    intplend();
    iocom.lplotopen = 0;
    return;
  }
  warninghead("plend      ", " 6.1", "2017-07-27");
  say("The plot window or file is already closed");
  warningtail00();
}

void newpage() {
  submenuhead("newpage    ", " 6.1", "2016-01-07");
  say("IT IS SUGGESTED TO CLEAR THE PLOT");
  say("You can:");
  say("clear the window / add a page to the file ..0");
  say("close the window / file and open a new one .1");
  say("append to the current window / file ........2");
  menutail();
  int ich = 0;
  int ierr = 0;
  std::string prompt = "your choice";
  prompt.resize(50, ' ');
  inintegvindef(ich, prompt, 0, 0, 2, ierr);
  if (ich == 0) {
    // A plot that could not be opened has no page to add.
    if (iocom.lplotopen) intnewpage();
  } else if (ich == 1) {
    plend();
    std::string next = "Next_plot";
    next.resize(50, ' ');
    plinit(next, 2);
  }
}

}  // namespace torvanik
