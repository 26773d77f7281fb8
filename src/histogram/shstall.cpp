// The global histogram set-up: the defaults of all twelve descriptions and the menu
// "Global Histogram set up".
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"

namespace torvanik {

using namespace hst;

namespace {

// Runs the global set-up. In modes 4 and 5 it sets the number of histograms through shstnb and
// then writes defaults into every description. In an even mode it lists the histograms in use and
// lets the user open one in shst1; with imodif 3, item 100 also changes the number of histograms.
constexpr Ident kAll{"shstall", " 7.1", "2012-05-15"};

void defaults() {
  Blkhst8& h = blkhst8;
  // Frame labels 1 to 8 in order. Only labels 5 and 8 are switched on below.
  static constexpr const char* kLabels[8] = {"X", "Y", "-X", "-Y", "X", "UR", "UL", "N"};
  for (int i = 1; i <= maxhst; ++i) {
    h.itypehst0[i] = -1;
    // Each histogram starts on the axis with its own number, with one bin from 0 to 10.
    h.ixhst0[i] = i;
    h.nbinhst0[i] = 1;
    h.xbndhst0(1, i) = 0.0f;
    h.xbndhst0(2, i) = 10.0f;
    h.nxtichst0[i] = 1;
    h.nxlabhst0[i] = 1;
    h.nyextyphst0[i] = 1;
    h.ymaxhst0[i] = 10.0f;
    h.yminhst0[i] = 0.0f;
    h.nytichst0[i] = 1;
    h.nylabhst0[i] = 1;
    h.ipltypehst0[i] = 1;
    h.iplstylehst0[i] = 11;
    h.iplflcolhst0[i] = 8;
    for (int k = 1; k <= 8; ++k) {
      h.labelhst0(k, i).set(kLabels[k - 1]);
      h.onlabelhst0(k, i) = 0;
    }
    h.onlabelhst0(5, i) = 1;
    h.onlabelhst0(8, i) = 1;
  }
}

void menubody(int imodif) {
  const Blkhst8& h = blkhst8;
  dashes43();
  put("      Global Histogram set up");
  dashes43();
  put(Line().item("maximum number of histograms ..:").i(maxhst, 3));
  put(Line()
          .item(imodif == 3 ? "nb of histograms to use .....100" : "nb of histograms to use .......:")
          .i(h.nhst, 3));
  dashes43();
  put(imodif >= 1 ? "|histo nb|        X label        |command|" : "|histo nb|    X label            |");
  dashes43();
  for (int i = 1; i <= h.nhst; ++i) {
    Line l;
    // The x label (frame label 5) is cut to 23 characters to fit the column.
    l.raw(" |   ").raw(fmt_i(i, 2)).raw("   |").raw(h.labelhst0(5, i).sv().substr(0, 23)).raw("|");
    if (imodif >= 1) l.raw("  ").raw(fmt_i(i, 3)).raw("  |");
    put(l);
  }
  dashes43();
  put("EXIT .........................99");
}

}  // namespace

void shstall(int& imodif, int inter) {
  if (inter == 4 || inter == 5) {
    menuhead(kAll);
    put("HISTOGRAMS INITIALIZATION");
    int n = 0;
    shstnb(n, inter);
    // shstnb runs first. defaults never touches nhst, so the count set there stays.
    defaults();
  }
  if (imodif < 0 || imodif > 3) {
    errhead(kAll);
    put(Line().item("maximum number of histograms =").i(maxhst, 3));
    put(Line().item("current number of histograms =").i(blkhst8.nhst, 3));
    resetswitch(imodif);
    errortail00();
  }
  if (odd(inter)) return;
  // Mode 4 is passed on to the histograms opened from the menu, so each one is initialised again
  // in shst1. Every other even mode opens them with 2, which reads the stored values.
  const int menumode = inter == 4 ? 4 : 2;
  dialogue(
      kAll, [&] { menubody(imodif); },
      [&](int ans) {
        if (ans == 100) {
          if (imodif == 3) {
            int n = 0;
            shstnb(n, menumode);
          }
        } else if (ans >= 1 && ans <= blkhst8.nhst) {
          int nb = ans;
          shst1(nb, imodif, menumode);
        }
      });
}

}  // namespace torvanik
