// The frame of a depth-log page: the depth and AzCmax axes, the plot run information,
// the data information lines and the caption lines.
#include <string>

#include "axes/axes.h"
#include "console/numtext.h"
#include "depthlog/logpanel.h"
#include "depthlog/logpanels.h"
#include "depthlog/logplot.h"
#include "plot/attributes.h"
#include "shell/runinfo_out.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/welldriver.h"

namespace torvanik {

namespace {

// A real with two decimals, or an integer, in exactly the characters it needs.
std::string real2(float v) { return realtext(v, 2, 20); }
std::string integ(int v) { return integtext(v, 20); }

void caption(std::string text, int line, float x, float y) {
  text.resize(50, ' ');
  cmplotcharinfo2(text, line, x, y, 0);
}

void setjust(int j) { stextalign(j, 1); }

}  // namespace

void logpageframe(int cmd, const Logvisit& v) {
  const Welldat& w = welldat;
  const Wellpara& wp = wellpara;

  // The depth axis spans the depth window of the borehole parameters.
  {
    float usa1 = 0, usa2 = 0, wau1 = 0, wau2 = 0, waud = 0, walas = 0;
    std::string label(20, ' ');
    int nawdig = 0, nasubint = 0, nlabintk = 0;
    s1axis1(usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk, 1, 3);
    usa1 = wau1 = wp.ztop;
    usa2 = wau2 = wp.zbot;
    const int kd = w.islot[islot_depth];
    label = kd >= 1 && kd <= nwdvar ? w.namvar[kd] : std::string();
    label.resize(20, ' ');
    s1axis1(usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk, 1, 1);
  }
  if (v.lc12az) {
    logaxisrange(3, wp.azcmxorig, wp.azcmxorig + 180.0f);
    logaxisrange(14, wp.azcmxorig, wp.azcmxorig + 180.0f);
  }

  wellframeinfo();
  setjust(-3);
  const Wellframepos pos = wellframepos();
  const float x = pos.xcap;
  const float y = pos.y;

  // Line 1: the first and last known depths of the window (0 where there is none) and the
  // step of the first two known depths (0 for a data set with fewer).
  caption(depthcaption(v.i1, v.i2, welldepthstep(), 20), 1, x, y);
  const bool params = (cmd >= 321 && cmd <= 351) || (cmd >= 354 && cmd <= 361);
  if (params) {
    caption("BS = " + real2(wp.bitsize) + " t1 = " + real2(-wp.cbsmin) + " t2 = " +
                real2(wp.cbsmax),
            2, x, y);
  } else if (cmd == 303 || cmd == 304 || cmd == 305) {
    caption("Centered rotation on " + integ(logkept.nrotc) + " intervals", 2, x, y);
  } else if (cmd == 302 || cmd == 353) {
    caption("Forward rotation on " + integ(logkept.nrotf) + " intervals", 2, x, y);
  }
  if (params) {
    caption("C1Sat = " + real2(wp.c1sat) + " C2Sat = " + real2(wp.c2sat), 3, x, y);
    caption("DCt = " + real2(wp.cdiff) + " RBt = " + real2(wp.rbcmxthr), 4, x, y);
  }
}

}  // namespace torvanik
